#pragma once
// A text entry box. Pressing it takes the selection and focus; typed text
// (text-input events) goes in at the caret, editing keys move and delete;
// Enter ends the edit of a single-line field, Escape restores what was there
// before. Its text label always shows the text literally (no rich-text tags),
// and the placeholder shows while the text is empty.
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Label;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public ITextInputHandler {
public:
    Ref<Label> textComponent;
    Ref<Label> placeholder;
    int characterLimit = 0;  // in characters (code points); 0: no limit
    bool readOnly = false;
    bool multiLine = false;
    float caretBlinkRate = 0.85f;  // blinks per second; 0 keeps it on
    float caretWidth = 2;
    Color caretColor = Color{0.2f, 0.2f, 0.2f, 1};

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& Text() const { return text; }
    void SetText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // In characters from the start of the text.
    int CaretPosition() const { return caret; }
    void SetCaretPosition(int position);
    bool IsCaretVisible() const;
    // The caret's bar on screen: bottom-left, top-left, top-right, bottom-right.
    void CaretWorldCorners(Vector3 out[4]) const;

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(Key key) override;

protected:
    void OnEnable() override { RefreshLabels(); }
    void OnDisable() override;

private:
    void Set(std::string value, bool notify);
    void EndEdit(bool cancelled);
    void Edited();
    void RefreshLabels();
    int Length() const;

    std::string text;
    std::string originalText;
    int caret = 0;
    bool focused = false;
    double blinkStart = 0;
};

}  // namespace engine
