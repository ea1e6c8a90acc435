/*
 * Edits UTF-8 text behind a caret. New text arrives whole through Set, or piecemeal through
 * OnTextInput and OnKey while the field is focused; either way the labels are refreshed before
 * onValueChanged fires. The caret counts code points while the string is indexed in bytes, so
 * edits convert with utf8::ByteOffset, and the caret has to stay between 0 and Length(). OnSelect
 * opens an edit and saves the text for a cancel; EndEdit closes it, and the focused flag makes a
 * repeated close return early.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// Keeps printable characters (and line breaks for multi-line fields) of valid UTF-8.
std::string Filter(const std::string& in, bool multiLine) {
    std::string clean = utf8::Sanitize(in);
    std::string out;
    // Bytes are read as unsigned so that those of multi-byte characters, 0x80 and up, pass the
    // control test below; as negative chars they would be dropped.
    for (unsigned char c : clean) {
        if (c == '\n' && multiLine) {
            out += '\n';
            continue;
        }
        if (c < 0x20 || c == 0x7F) continue;
        out += static_cast<char>(c);
    }
    return out;
}

// The first `count` code points of s.
std::string Prefix(const std::string& s, size_t count) {
    return s.substr(0, utf8::ByteOffset(s, count));
}
}  // namespace

int InputField::Length() const {
    return static_cast<int>(utf8::Length(text));
}

void InputField::Set(std::string value, bool notify) {
    value = Filter(value, multiLine);
    if (characterLimit > 0 && utf8::Length(value) > static_cast<size_t>(characterLimit))
        value = Prefix(value, static_cast<size_t>(characterLimit));
    // Compared only after filtering and cutting, so a value that differs just in dropped
    // characters changes nothing and signals nothing.
    if (value == text) return;
    text = std::move(value);
    // A shorter text can leave the caret past its end; it is pulled back before handlers run.
    caret = std::min(caret, Length());
    RefreshLabels();
    if (notify) onValueChanged.Invoke(text);
}

void InputField::RefreshLabels() {
    if (Label* l = textComponent.Get()) {
        // Set at each refresh because a Label starts with richText on, which would turn typed tags
        // into styling.
        l->richText = false;
        l->SetText(text);
    }
    if (Label* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::SetCaretPosition(int position) {
    caret = std::clamp(position, 0, Length());
    blinkStart = Time::UnscaledTime();
}

bool InputField::IsCaretVisible() const {
    if (!focused || readOnly || !IsActiveAndEnabled()) return false;
    if (caretBlinkRate <= 0) return true;
    // At 0.85 blinks per second the period is about 1.18 s, with the bar shown for the first 0.59
    // s. Typing and caret moves reset blinkStart, so the bar shows right after them.
    double period = 1.0 / caretBlinkRate;
    double t = std::fmod(Time::UnscaledTime() - blinkStart, period);
    return t < period / 2;
}

void InputField::CaretWorldCorners(Vector3 out[4]) const {
    const Label* l = textComponent.Get();
    RectTransform* rt = l ? l->GetRectTransform() : GetGameObject()->GetRectTransform();
    if (!rt) {
        for (int i = 0; i < 4; ++i)
            out[i] = {};
        return;
    }
    Rect r = rt->GetRect();
    float size = l ? l->fontSize : 36;
    float x = r.x, lineH = size * TextMetrics::LINE_SPACING;
    if (l) {
        // Caret on the last line of what is before it.
        std::string before = Prefix(text, static_cast<size_t>(caret));
        size_t nl = before.rfind('\n');
        std::string line = nl == std::string::npos ? before : before.substr(nl + 1);
        std::string whole = text;
        // For "ab\ncd" with the caret at 4, `before` is "ab\nc", `line` is "c" and `fullLine` is
        // "cd". On the first line nl is npos, and nl + 1 wraps to 0, so the length is still right.
        size_t wl = whole.find('\n', before.size());
        std::string fullLine = whole.substr(nl == std::string::npos ? 0 : nl + 1,
                                            wl == std::string::npos ? std::string::npos : wl - (nl + 1));
        const ITextMeasurer& m = TextMetrics::Measurer();
        // Centre and right alignment depend on the width of the whole line, not just the part
        // before the caret.
        float lineWidth = m.LineWidth(l->font, fullLine, size, l->bold);
        float start = r.x;
        if (l->alignH == Label::HorizontalAlign::Center) start = r.x + (r.width - lineWidth) / 2;
        if (l->alignH == Label::HorizontalAlign::Right) start = r.x + r.width - lineWidth;
        x = start + m.LineWidth(l->font, line, size, l->bold);
    }
    float top = r.y + r.height;
    if (l && l->alignV == Label::VerticalAlign::Middle) top = r.y + (r.height + lineH) / 2;
    if (l && l->alignV == Label::VerticalAlign::Bottom) top = r.y + lineH;
    Matrix4x4 w = rt->LocalToWorldMatrix();
    out[0] = w.MultiplyPoint({x, top - lineH, 0});
    out[1] = w.MultiplyPoint({x, top, 0});
    out[2] = w.MultiplyPoint({x + caretWidth, top, 0});
    out[3] = w.MultiplyPoint({x + caretWidth, top - lineH, 0});
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::SetSelected(GetGameObject());
    // Covers a SetSelected call that left the field unfocused.
    if (!focused) OnSelect();
}

void InputField::DeactivateInputField() {
    EndEdit(false);
    if (EventSystem::Selected() == GetGameObject()) EventSystem::SetSelected(nullptr);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    // The focused test keeps a second select from overwriting originalText in the middle of an
    // edit.
    if (focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    focused = true;
    originalText = text;
    SetCaretPosition(Length());
}

void InputField::OnDeselect() {
    EndEdit(false);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit(false);
}

void InputField::EndEdit(bool cancelled) {
    if (!focused) return;
    // Cleared before the signals, so a handler that deactivates the field does not end the edit
    // twice. On a cancel, onValueChanged comes before onEndEdit, and only if the text differs.
    focused = false;
    if (cancelled) SetText(originalText);
    onEndEdit.Invoke(text);
}

void InputField::Edited() {
    RefreshLabels();
    blinkStart = Time::UnscaledTime();
    onValueChanged.Invoke(text);
}

void InputField::OnTextInput(const std::string& utf8In) {
    if (!focused || readOnly) return;
    std::string add = Filter(utf8In, multiLine);
    if (add.empty()) return;
    if (characterLimit > 0) {
        // The limit can be lowered below the current length, hence the floor at 0. With a limit of
        // 10 and 8 characters present, "hello" goes in as "he".
        size_t room = static_cast<size_t>(std::max(0, characterLimit - Length()));
        add = Prefix(add, room);
        if (add.empty()) return;
    }
    size_t at = utf8::ByteOffset(text, static_cast<size_t>(caret));
    text.insert(at, add);
    caret += static_cast<int>(utf8::Length(add));
    Edited();
}

void InputField::OnKey(Key key) {
    if (!focused) return;
    const int len = Length();
    switch (key) {
        case Key::Left:
            SetCaretPosition(caret - 1);
            return;
        case Key::Right:
            SetCaretPosition(caret + 1);
            return;
        case Key::Home:
            SetCaretPosition(0);
            return;
        case Key::End:
            SetCaretPosition(len);
            return;
        case Key::Escape:
            // Must come before the selection is cleared: OnDeselect ends the edit without
            // restoring the text.
            EndEdit(true);
            if (EventSystem::Selected() == GetGameObject()) EventSystem::SetSelected(nullptr);
            return;
        case Key::Enter:
            if (multiLine && !readOnly) {
                OnTextInput("\n");
                return;
            }
            DeactivateInputField();
            return;
        case Key::Backspace:
        case Key::Delete: {
            if (readOnly) return;
            int from = key == Key::Backspace ? caret - 1 : caret;
            // Stops Backspace at the start (from is -1) and Delete at the end (from equals len).
            // In "aéb" with the caret at 2, Backspace erases bytes 1 and 2, the whole "é".
            if (from < 0 || from >= len) return;
            size_t b0 = utf8::ByteOffset(text, static_cast<size_t>(from));
            size_t b1 = utf8::ByteOffset(text, static_cast<size_t>(from + 1));
            text.erase(b0, b1 - b0);
            caret = from;
            Edited();
            return;
        }
    }
}

}  // namespace engine
