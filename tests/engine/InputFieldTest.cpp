// Typing into a text field: focus, caret, limits, placeholder and the events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiWalk.h"

using namespace engine;

namespace {

class InputFieldTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        GameObject* go = MakeRect("Name", canvas->GetGameObject(), {0, 0}, {600, 80});
        go->AddComponent<Image>();
        text = MakeWidget<Label>("Text", go, {0, 0}, {600, 80});
        text->fontSize = 40;
        hint = MakeWidget<Label>("Placeholder", go, {0, 0}, {600, 80});
        hint->SetText("Enter your name");
        field = go->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](const std::string& s) { values.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        other = MakeWidget<Button>("Other", canvas->GetGameObject(), {0, -400});
        other->GetGameObject()->AddComponent<Image>();
        Step();
    }
    void Type(const std::string& s) {
        EventSystem::TextInput(s);
        EventSystem::ProcessPending();
    }
    void Press(Key k) {
        EventSystem::KeyDown(k);
        EventSystem::ProcessPending();
    }

    Label* text = nullptr;
    Label* hint = nullptr;
    InputField* field = nullptr;
    Button* other = nullptr;
    std::vector<std::string> values, ends;
};

TEST_F(InputFieldTest, TypingGoesInAtTheCaretOnlyWhileFocused) {
    Type("ignored");
    EXPECT_EQ(field->Text(), "");
    EXPECT_TRUE(hint->IsEnabled());

    Tap(AtCenterOffset({0, 0}));
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(EventSystem::Selected(), field->GetGameObject());
    Type("Bb");
    Type("\xC3\xA9");  // é: one character, two bytes
    EXPECT_EQ(field->Text(), "Bb\xC3\xA9");
    EXPECT_EQ(field->CaretPosition(), 3);
    EXPECT_FALSE(hint->IsEnabled());

    Press(Key::Left);
    Press(Key::Left);
    Press(Key::Backspace);  // removes the first B
    EXPECT_EQ(field->Text(), "b\xC3\xA9");
    EXPECT_EQ(field->CaretPosition(), 0);
    Press(Key::Backspace);  // nothing before the caret
    Press(Key::End);
    Press(Key::Backspace);  // the whole é goes
    Press(Key::Home);
    Press(Key::Delete);
    EXPECT_EQ(field->Text(), "");
    EXPECT_TRUE(hint->IsEnabled());
    EXPECT_EQ(values, (std::vector<std::string>{"Bb", "Bb\xC3\xA9", "b\xC3\xA9", "b", ""}));

    // Control characters never get in; Enter ends a single-line edit.
    Type("A\tB\nC\x7F");
    EXPECT_EQ(field->Text(), "ABC");
    Press(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(EventSystem::Selected(), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"ABC"}));
}

TEST_F(InputFieldTest, LimitEscapeAndLosingFocus) {
    field->characterLimit = 5;
    field->SetText("Bob");
    Tap(AtCenterOffset({0, 0}));
    Type("12345");  // only two fit
    EXPECT_EQ(field->Text(), "Bob12");
    Type("x");
    EXPECT_EQ(field->Text(), "Bob12");
    Press(Key::Escape);  // back to what was there on focus
    EXPECT_EQ(field->Text(), "Bob");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Bob"}));

    // Pressing anything else ends the edit and keeps the text.
    Tap(AtCenterOffset({0, 0}));
    Type("!");
    Tap(AtCenterOffset({0, -400}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->Text(), "Bob!");
    EXPECT_EQ(ends.back(), "Bob!");
    Type("?");
    EXPECT_EQ(field->Text(), "Bob!");

    // Text set by code is cut to the limit, too.
    field->SetText("abcdefgh");
    EXPECT_EQ(field->Text(), "abcde");
    field->readOnly = true;
    field->ActivateInputField();
    Type("z");
    EXPECT_EQ(field->Text(), "abcde");
}

TEST_F(InputFieldTest, TypedMarkupIsShownLiterallyAndTheCaretIsDrawn) {
    Tap(AtCenterOffset({0, 0}));
    Type("<color=red>Al</color>");
    ASSERT_EQ(text->Runs().size(), 1u);
    EXPECT_EQ(text->Runs()[0].text, "<color=red>Al</color>");
    EXPECT_FALSE(text->richText);

    // The caret sits after the text (21 characters of 20 units, from the left edge at x = 240).
    field->caretBlinkRate = 0;
    Press(Key::End);
    auto items = UiDrawList::Collect();
    auto caret = std::find_if(items.begin(), items.end(),
                              [](const UiDrawItem& i) { return i.node.kind == UiNode::Kind::Caret; });
    ASSERT_NE(caret, items.end());
    EXPECT_NEAR(caret->corners[0].x, 240 + 21 * 20, 0.01f);
    EXPECT_FALSE(caret->node.raycastable);

    // It blinks on real time.
    field->caretBlinkRate = 1;
    field->SetCaretPosition(0);
    EXPECT_TRUE(field->IsCaretVisible());
    Step(36);  // 0.6 s
    EXPECT_FALSE(field->IsCaretVisible());
    Step(30);
    EXPECT_TRUE(field->IsCaretVisible());
}

}  // namespace
