#include "ui/forms/memo.h"

// windows.h first: richedit.h needs its types.
#include <windows.h>

#include <imm.h>
#include <richedit.h>

#include <string>

#include "core/text/core_messages.h"
#include "ui/forms/win32/drop_target.h"
#include "ui/forms/win32/form_native.h"
#include "ui/forms/win32/text_history.h"

namespace tovalune {
namespace {

// Past this many characters a change is made by setting the whole text, which the editor does
// in time proportional to the text; replacing a large part of it in place is far slower.
constexpr std::size_t kLargeChange = 1 << 14;

// The editor's paragraphs end in CR, as it gives its text back; every line of the list is
// followed by one, as a file is written, so that a last line that is empty survives.
std::wstring EditorText(const LineList& lines) {
    std::wstring text;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        text += WideFromSjis(lines[i]);
        text += L'\r';
    }
    return text;
}

// Line breaks of text from outside (dropped) in the editor's own form.
std::wstring WithEditorBreaks(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        out += text[i] == L'\n' ? L'\r' : text[i];
    }
    return out;
}

HWND MakeEditor(TMemo& memo);

// Whether an input method is composing text in the window: the text shown then is not yet what
// the user types.
bool Composing(HWND hwnd) {
    HIMC context = ::ImmGetContext(hwnd);
    if (context == nullptr) return false;
    const LONG length = ::ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0);
    ::ImmReleaseContext(hwnd, context);
    return length > 0;
}

struct MemoNative : TNative {
    explicit MemoNative(TMemo* m) : memo(m) {}
    // What an input method composes is recorded once committed, as the step it makes.
    void Command(WORD code) override {
        if (code == EN_CHANGE && !applying && !Composing(hwnd)) Sync();
    }
    bool TakesDroppedText() const override { return true; }
    void InsertDroppedText(POINT at, const std::wstring& text) override {
        ::ScreenToClient(hwnd, &at);
        POINTL point{at.x, at.y};
        const auto index =
            ::SendMessageW(hwnd, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&point));
        ::SendMessageW(hwnd, EM_SETSEL, static_cast<WPARAM>(index), index);
        const std::wstring inserted = WithEditorBreaks(text);
        ::SendMessageW(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(inserted.c_str()));
        ::SetFocus(hwnd);
    }

    // The editor's text, paragraphs ended by CR.
    std::wstring ControlText() const {
        GETTEXTLENGTHEX measure{GTL_NUMCHARS | GTL_PRECISE, 1200};
        const auto length =
            ::SendMessageW(hwnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&measure), 0);
        if (length <= 0) return {};
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        GETTEXTEX get{};
        get.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        get.flags = GT_DEFAULT;
        get.codepage = 1200;  // UTF-16
        const auto copied = ::SendMessageW(hwnd, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                           reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
        return text;
    }

    // Sets the whole text in an editor made afresh in the place of the one there: wine's RichEdit
    // takes time growing with the square of the length to clear or replace a text it holds, but
    // fills an empty editor in time proportional to it (20,000 lines: 0.6 s against 40 s).
    void SetControlText(const std::wstring& text) {
        HWND old = hwnd;
        const bool focused = old != nullptr && ::GetFocus() == old;
        hwnd = MakeEditor(*memo);
        applying = true;
        SETTEXTEX set{ST_DEFAULT, 1200};
        ::SendMessageW(hwnd, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set),
                       reinterpret_cast<LPARAM>(text.c_str()));
        applying = false;
        if (old != nullptr) {
            // In the old one's place among its siblings, which is its place in the tab order.
            ::SetWindowPos(hwnd, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ::RevokeDragDrop(old);
            ForgetControl(old);
            ::DestroyWindow(old);
        }
        PlaceWindow(*memo);
        RegisterDropTarget(*memo);
        if (focused) ::SetFocus(hwnd);
        shown = ControlText();
    }

    // Records what the user changed since the text was last known.
    void Sync() {
        std::wstring now = ControlText();
        if (now == shown) return;
        history.Record(shown, now, TextHistory::Kind::typing);
        shown = std::move(now);
    }

    // Makes change in the editor and selects what it put in.
    void Apply(const TextChange& change) {
        if (change.removed.size() + change.inserted.size() > kLargeChange) {
            std::wstring text = shown;
            ApplyChange(text, change);
            SetControlText(text);
        } else {
            applying = true;
            const auto start = static_cast<WPARAM>(change.at);
            ::SendMessageW(hwnd, EM_SETSEL, start,
                           static_cast<LPARAM>(change.at + change.removed.size()));
            ::SendMessageW(hwnd, EM_REPLACESEL, FALSE,
                           reinterpret_cast<LPARAM>(change.inserted.c_str()));
            applying = false;
            shown = ControlText();
        }
        // What was put in is selected; a large change leaves the caret at its start, as wine's
        // RichEdit selects a large part slowly too.
        const std::size_t end =
            change.inserted.size() > kLargeChange ? change.at : change.at + change.inserted.size();
        ::SendMessageW(hwnd, EM_SETSEL, static_cast<WPARAM>(change.at), static_cast<LPARAM>(end));
        ::SendMessageW(hwnd, EM_SCROLLCARET, 0, 0);
    }

    TMemo* memo;
    std::wstring shown;  // the text as last known, the history's newest state
    TextHistory history;
    bool applying = false;
};

MemoNative& NativeOf(const TMemo& memo) { return static_cast<MemoNative&>(memo.Native()); }

void LoadRichEdit() {
    static const HMODULE library = ::LoadLibraryW(L"msftedit.dll");
    (void)library;
}

HWND MakeEditor(TMemo& memo) {
    LoadRichEdit();
    HWND hwnd = CreateControlWindow(&memo, memo.Parent(), MSFTEDIT_CLASS,
                                    ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN |
                                        ES_NOHIDESEL | ES_DISABLENOSCROLL | WS_HSCROLL |
                                        WS_VSCROLL | WS_TABSTOP,
                                    WS_EX_CLIENTEDGE);
    // Plain text set while the editor is empty, as RichEdit requires.
    ::SendMessageW(hwnd, EM_SETTEXTMODE, TM_PLAINTEXT | TM_SINGLELEVELUNDO | TM_SINGLECODEPAGE, 0);
    ::SendMessageW(hwnd, EM_SETUNDOLIMIT, 0, 0);
    ::SendMessageW(hwnd, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    ::SendMessageW(hwnd, EM_SETTARGETDEVICE, 0, 1);  // no wrapping
    ::SendMessageW(hwnd, EM_SETEVENTMASK, 0, ENM_CHANGE);
    return hwnd;
}

}  // namespace

// A plain-text RichEdit: it holds any length and every character, planes beyond the first
// included. Its own undo is off; the history is the form layer's (see TextHistory).
TMemo::TMemo(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<MemoNative>(this)) {
    NativeOf(*this).hwnd = MakeEditor(*this);
    RegisterDropTarget(*this);
}

LineList TMemo::Lines() const {
    MemoNative& native = NativeOf(*this);
    native.Sync();
    const std::wstring& text = native.shown;
    LineList lines;
    std::size_t start = 0;
    std::size_t number = 1;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos) end = text.size();
        lines.Add(SjisFromWide(std::wstring_view(text).substr(start, end - start),
                               ListLinePlace(number)));
        start = end + 1;
        if (end + 1 < text.size() && text[end] == L'\r' && text[end + 1] == L'\n') ++start;
        ++number;
    }
    return lines;
}

void TMemo::SetLines(const LineList& lines) {
    MemoNative& native = NativeOf(*this);
    native.SetControlText(EditorText(lines));
    native.history.Clear();
}

void TMemo::ReplaceLines(const LineList& lines) {
    MemoNative& native = NativeOf(*this);
    native.Sync();
    const std::wstring before = native.shown;
    const std::wstring after = EditorText(lines);
    native.history.Record(before, after, TextHistory::Kind::command);
    native.Apply(ChangeBetween(before, after));
}

void TMemo::LoadLines(const LineList& lines) {
    ReplaceLines(lines);
    HWND hwnd = WindowOf(*this);
    ::SendMessageW(hwnd, EM_SETSEL, 0, 0);
    ::SendMessageW(hwnd, EM_SCROLLCARET, 0, 0);
}

void TMemo::Undo() {
    MemoNative& native = NativeOf(*this);
    native.Sync();
    if (const TextChange* change = native.history.Undo()) native.Apply(*change);
}

void TMemo::Redo() {
    MemoNative& native = NativeOf(*this);
    native.Sync();
    if (const TextChange* change = native.history.Redo()) native.Apply(*change);
}

int TMemo::HeightForLines(int lines) const {
    HWND hwnd = WindowOf(*this);
    const FormNative& form = FormNativeOf(*this);
    HDC dc = ::GetDC(hwnd);
    HGDIOBJ old =
        ::SelectObject(dc, form.font != nullptr ? form.font : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(hwnd, dc);
    // The client area less the editor's text area, and the frame and scroll bar around them.
    RECT client{};
    RECT textArea{};
    ::GetClientRect(hwnd, &client);
    ::SendMessageW(hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&textArea));
    const int inset = (client.bottom - client.top) - (textArea.bottom - textArea.top);
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    const int frame = (window.bottom - window.top) - (client.bottom - client.top);
    const int pixels = lines * metrics.tmHeight + (inset > 0 ? inset : 0) + frame;
    return Unscale(*this, pixels);
}

}  // namespace tovalune
