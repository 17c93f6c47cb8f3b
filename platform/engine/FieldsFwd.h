#pragma once

// What a component header needs to declare its content fields, without the declaration helpers
// and the JSON library: `static void Declare(Fields<T>& f);` here, the body in the .cpp with
// engine/Fields.h.

namespace sluice {

template <class C>
class Fields;
template <class S>
class StructFields;
// How content reads and writes one field type (engine/Fields.h).
template <class V, class Enable = void>
struct ValueTypeOf;
struct ValueType;
struct NamedCodec;
struct ComponentType;
class ComponentRegistry;
class LoadContext;
class SaveContext;
class Remap;
struct Event;
struct NodePairEvent;

}  // namespace sluice
