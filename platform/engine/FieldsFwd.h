#pragma once

// What a component header needs to declare its content fields, without the JSON library and the
// codecs: `static void Declare(Fields<T>& f);` here, the body in the .cpp with engine/Fields.h.

namespace sluice {

template <class C>
class Fields;
template <class S>
class StructFields;
// How one field type is read from content and copied when its object is instantiated.
template <class V, class Enable = void>
struct FieldCodec;
struct ComponentType;
class ComponentRegistry;
class LoadContext;
class SaveContext;
class Remap;

}  // namespace sluice
