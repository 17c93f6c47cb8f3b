/*
 * Drives a text field by taps and by keys pushed into TextInput, running a frame for the pushed
 * keys to reach the field. A tap on the field gives it the focus, and a submit or a tap elsewhere
 * ends the edit; the rig counts the change and end events along the way.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/render/TextInput.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

// The listeners keep this object's address, so a rig must not be copied or moved, and must be
// alive whenever the field raises an event.
struct FieldRig {
    explicit FieldRig(UiScene& ui) {
        Image* box = ui.Box("Name", {0, 0}, {600, 120});
        field = box->GetNode().AddComponent<InputField>();
        auto* label = ui.Element("Label", &box->GetNode(), {0, 0}, {1, 1}, {}, {});
        field->textComponent = label->GetNode().AddComponent<Text>();
        auto* hint = ui.Element("Hint", &box->GetNode(), {0, 0}, {1, 1}, {}, {});
        placeholder = hint->GetNode().AddComponent<Text>();
        placeholder->text = "Your name";
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this] { ++changes; });
        field->onEndEdit.AddListener([this] { ++ends; });
    }
    InputField* field;
    Text* placeholder;
    int changes = 0, ends = 0;
};

TEST(InputFieldTyping, APressFocusesAndTypedKeysEdit) {
    UiScene ui;
    FieldRig rig(ui);
    ui.Frame();
    EXPECT_TRUE(rig.placeholder->IsEnabled());

    // Keys typed while nothing has the focus go nowhere (the window loop drops them).
    TextInput::PushText("x");
    ui.Frame();
    // Drops the x, which could otherwise still be waiting when the field gets the focus.
    TextInput::Clear();
    EXPECT_EQ(rig.field->text, "");

    ui.Tap(ui.Centre());
    EXPECT_TRUE(rig.field->IsFocused());
    EXPECT_EQ(ui.Events().GetSelected(), rig.field);
    TextInput::PushText("Ab");
    TextInput::PushText("\xC3\xA7");  // ç, two bytes
    ui.Frame();
    EXPECT_EQ(rig.field->text, "Ab\xC3\xA7");
    EXPECT_FALSE(rig.placeholder->IsEnabled());
    // One backspace takes both bytes of the ç, not just the last.
    TextInput::PushBackspace();
    ui.Frame();
    EXPECT_EQ(rig.field->text, "Ab");
    // The two pushes within one frame made one change, the backspace the second.
    EXPECT_EQ(rig.changes, 2);

    rig.field->characterLimit = 3;
    // Two characters are there and three are allowed, so the c is kept and "def" dropped.
    TextInput::PushText("cdef");
    ui.Frame();
    EXPECT_EQ(rig.field->text, "Abc");

    TextInput::PushSubmit();
    ui.Frame();
    EXPECT_FALSE(rig.field->IsFocused());
    EXPECT_EQ(rig.ends, 1);
}

TEST(InputFieldTyping, APressElsewhereEndsTheEdit) {
    UiScene ui;
    FieldRig rig(ui);
    ui.Tap(ui.Centre());
    ASSERT_TRUE(rig.field->IsFocused());
    ui.Tap(ui.Centre() + Vec2(0, 500));
    EXPECT_FALSE(rig.field->IsFocused());
    EXPECT_EQ(ui.Events().GetSelected(), nullptr);
    EXPECT_EQ(rig.ends, 1);
    ui.Frame();
    EXPECT_TRUE(rig.placeholder->IsEnabled());
    EXPECT_EQ(rig.field->textComponent->GetText(), "");
}

}  // namespace
}  // namespace sluice::test
