#include "ui/forms/file_dialog.h"

// windows.h first: commdlg.h needs its types.
#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/forms/win32/form_native.h"

namespace tovalune {
namespace {

// Room for a long path (\\?\ and UNC names go up to 32,767 characters).
constexpr DWORD kNameRoom = 32768;

// "description|patterns|..." as the dialog takes it: each part ended by a NUL, the whole by two.
std::wstring SystemFilter(std::string_view filter) {
    std::wstring parts = Wide(filter);
    if (parts.empty()) return {};
    for (wchar_t& c : parts) {
        if (c == L'|') c = L'\0';
    }
    // A description without patterns lists every file.
    if (std::count(parts.begin(), parts.end(), L'\0') % 2 == 0) parts += std::wstring(L"\0*.*", 4);
    parts.push_back(L'\0');
    parts.push_back(L'\0');
    return parts;
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring CurrentFolder() {
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(length, L'\0');
    const DWORD copied = ::GetCurrentDirectoryW(length, folder.data());
    folder.resize(copied < length ? copied : 0);
    return folder;
}

}  // namespace

TFileDialogBase::TFileDialogBase(TControl* owner, const char* name, TFileDialogKind kind)
    : TComponent(owner, name), owner_(owner), kind_(kind) {}

bool TFileDialogBase::Execute() {
    const std::wstring filter = SystemFilter(filter_);
    const std::wstring defaultExt = Wide(defaultExt_);
    // The dialog starts where the caller says, else in the folder of the file chosen last, else
    // in the current folder; its name field holds the name the caller offers, if any.
    std::wstring folder = Wide(initialDir_);
    if (folder.empty()) folder = FolderOf(Wide(fileName_));
    if (folder.empty()) folder = CurrentFolder();
    std::vector<wchar_t> name(kNameRoom, L'\0');
    const std::wstring offered = Wide(initialName_);
    offered.copy(name.data(), std::min<std::size_t>(offered.size(), kNameRoom - 1));

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_ != nullptr ? WindowOf(FormOf(*owner_)) : OwnerWindow();
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = kNameRoom;
    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    // Any name may be given, in a folder that is there or not: the command reads or writes it and
    // reports what fails in its own words. The save dialog asks no overwrite question of its own;
    // the current folder stays where it was.
    dialog.Flags =
        OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT;
    const BOOL chosen =
        kind_ == TFileDialogKind::save ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
    if (!chosen) return false;
    fileName_ = Utf8Name(name.data(),
                         kind_ == TFileDialogKind::save ? FileAccess::write : FileAccess::read);
    return !fileName_.empty();
}

}  // namespace tovalune
