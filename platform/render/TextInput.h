#pragma once

#include <string>
#include <vector>

namespace sluice {

// Keys typed on a desktop keyboard, queued by the window loop for the focused text field.
// The loop clears the queue at the start of every frame, so keys never reach a field later.
class TextInput {
  public:
    enum class Kind { Text, Backspace, Submit };
    struct Key {
        Kind kind = Kind::Text;
        std::string text;  // UTF-8, for Kind::Text
    };

    static void PushText(const std::string& utf8);
    static void PushBackspace();
    static void PushSubmit();
    // Everything queued since the last Take or Clear.
    static std::vector<Key> Take();
    static void Clear();
};

}  // namespace sluice
