/*
 * Turns an OLE drag over a control's window into a call of the form's onFileDrop or text inserted
 * in the control. Entering the window settles which of the two the drag is, moves reuse that
 * answer, and the drop settles it again before reading the data. The readers copy the name or text
 * out of the global memory before they release it. The target holds a plain reference to its
 * control, so the control must live as long as OLE may call the target.
 */
#include "ui/forms/win32/drop_target.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <ole2.h>
#include <shellapi.h>

#include <string>

#include "ui/forms/application.h"
#include "ui/forms/win32/form_native.h"

namespace tovalune {
namespace {

FORMATETC Format(CLIPFORMAT format) {
    return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

bool Offers(IDataObject* data, CLIPFORMAT format) {
    FORMATETC wanted = Format(format);
    return data != nullptr && data->QueryGetData(&wanted) == S_OK;
}

std::string FirstFile(IDataObject* data) {
    FORMATETC wanted = Format(CF_HDROP);
    STGMEDIUM medium{};
    if (data->GetData(&wanted, &medium) != S_OK) return {};
    std::wstring name;
    auto* drop = static_cast<HDROP>(medium.hGlobal);
    if (const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0); length > 0) {
        // The length leaves out the ending NUL that DragQueryFileW also writes: a 4-character name
        // needs room for 5, then is cut back to 4.
        name.resize(length + 1);
        ::DragQueryFileW(drop, 0, name.data(), length + 1);
        name.resize(length);
    }
    ::ReleaseStgMedium(&medium);
    return Utf8Name(name, FileAccess::read);
}

std::wstring Text(IDataObject* data) {
    FORMATETC wanted = Format(CF_UNICODETEXT);
    STGMEDIUM medium{};
    if (data->GetData(&wanted, &medium) != S_OK) return {};
    std::wstring text;
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(medium.hGlobal))) {
        // The block may be larger than its text or lack a NUL, so the scan stops at whichever
        // comes first, the NUL or the block's end.
        const SIZE_T room = ::GlobalSize(medium.hGlobal) / sizeof(wchar_t);
        std::size_t length = 0;
        while (length < room && chars[length] != L'\0') ++length;
        text.assign(chars, length);
        ::GlobalUnlock(medium.hGlobal);
    }
    ::ReleaseStgMedium(&medium);
    return text;
}

class DropTarget final : public IDropTarget {
  public:
    explicit DropTarget(TControl& control) : control_(control) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IDropTarget) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        // Kept for DragOver, which is given no data object to ask.
        kind_ = KindOf(data);
        *effect = Effect(*effect);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect = Effect(*effect);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        kind_ = Kind::none;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL at, DWORD* effect) override {
        kind_ = KindOf(data);
        *effect = Effect(*effect);
        if (*effect == DROPEFFECT_NONE) return S_OK;
        // Called by the system's drag loop: nothing thrown may leave.
        CallHandler(control_, [&] {
            if (kind_ == Kind::files) {
                const std::string path = FirstFile(data);
                if (!path.empty()) FormNativeOf(control_).onFileDrop(path);
            } else {
                // The point is still in screen coordinates; the control converts it.
                control_.Native().InsertDroppedText(POINT{at.x, at.y}, Text(data));
            }
        });
        kind_ = Kind::none;
        return S_OK;
    }

  private:
    enum class Kind { none, files, text };

    Kind KindOf(IDataObject* data) const {
        // Files win over text: a drag offering both is refused when the form has no file handler,
        // not taken as text.
        if (Offers(data, CF_HDROP)) {
            return FormNativeOf(control_).onFileDrop ? Kind::files : Kind::none;
        }
        if (control_.Native().TakesDroppedText() && Offers(data, CF_UNICODETEXT)) {
            return Kind::text;
        }
        return Kind::none;
    }
    // A copy: the source never deletes what was dropped.
    DWORD Effect(DWORD allowed) const {
        // A source that allows only a move gets DROPEFFECT_NONE, since the copy bit is missing.
        return kind_ != Kind::none && (allowed & DROPEFFECT_COPY) != 0 ? DROPEFFECT_COPY
                                                                       : DROPEFFECT_NONE;
    }

    TControl& control_;
    ULONG references_ = 1;
    Kind kind_ = Kind::none;
};

}  // namespace

void RegisterDropTarget(TControl& control) {
    // A window holds one drop target at a time, so an earlier one must be revoked before
    // RegisterDragDrop can succeed.
    HWND hwnd = WindowOf(control);
    ::RevokeDragDrop(hwnd);
    auto* target = new DropTarget(control);
    // Without OLE on the thread there is no OLE drag and drop; WM_DROPFILES still brings files.
    ::RegisterDragDrop(hwnd, target);
    // Gives up the creator's reference. After a registration the count goes from 2 to 1 and OLE
    // keeps the target; after a failed one it goes from 1 to 0 and the target deletes itself.
    target->Release();
}

}  // namespace tovalune
