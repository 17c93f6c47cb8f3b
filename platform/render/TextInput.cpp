/*
 * A function-local static holds the one queue, built at first use; pushes append in typing order
 * and Take swaps it for an empty vector, so nothing is handed out twice.
 */
#include "platform/render/TextInput.h"

namespace sluice {

namespace {
std::vector<TextInput::Key>& Queue() {
    static std::vector<TextInput::Key> queue;
    return queue;
}
}  // namespace

void TextInput::PushText(const std::string& utf8) {
    Queue().push_back({Kind::Text, utf8});
}
void TextInput::PushBackspace() {
    Queue().push_back({Kind::Backspace, {}});
}
void TextInput::PushSubmit() {
    Queue().push_back({Kind::Submit, {}});
}

std::vector<TextInput::Key> TextInput::Take() {
    std::vector<Key> out;
    out.swap(Queue());
    return out;
}

void TextInput::Clear() {
    Queue().clear();
}

}  // namespace sluice
