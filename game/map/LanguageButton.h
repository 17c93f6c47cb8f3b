#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// The settings panel's language choice: each press speaks the next language and keeps it.
class LanguageButton : public Component {
  public:
    void NextLanguage();
    static void Declare(Fields<LanguageButton>& f);
};

}  // namespace sluice
