// SPDX-License-Identifier: GPL-3.0-or-later

#include "Layout.h"

#include <algorithm>
#include <utility>

// Keeps a window's controls with their places at 96 DPI and works out pixels from them for
// whatever DPI is in use, so that rounding doesn't build up from one DPI change to the next. Add
// fills the list, Place and SetFont go over it, and Control and RoleOf search it in opposite
// directions. Scaled, which the window size and the font height also go through, rounds to the
// nearest pixel: 9 at 120 DPI is 11.25, so 11.
int Scaled(int length, UINT dpi) {
    return MulDiv(length, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// Creates the control at its unscaled place, so Place has to run afterwards for any DPI other than
// 96.
HWND TLayout::Add(HWND parent, int id, std::string_view role, const wchar_t* className,
                  const std::wstring& text, DWORD style, DWORD extendedStyle, TPlace at96) {
    HWND control = CreateWindowExW(
        extendedStyle, className, text.c_str(), WS_CHILD | WS_CLIPSIBLINGS | style, at96.Left,
        at96.Top, at96.Width, at96.Height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // The role is kept as a view: its characters must outlive the layout, as a string literal's
    // do.
    Children.push_back({id, role, control, at96});
    return control;
}

HWND TLayout::Control(std::string_view role) const {
    const auto found = std::find_if(Children.begin(), Children.end(),
                                    [role](const TControl& child) { return child.Role == role; });
    return found == Children.end() ? nullptr : found->Handle;
}

std::string_view TLayout::RoleOf(HWND control) const {
    const auto found =
        std::find_if(Children.begin(), Children.end(),
                     [control](const TControl& child) { return child.Handle == control; });
    return found == Children.end() ? std::string_view() : found->Role;
}

void TLayout::Place(UINT dpi) const {
    for (const TControl& child : Children) {
        SetWindowPos(child.Handle, nullptr, Scaled(child.At96.Left, dpi),
                     Scaled(child.At96.Top, dpi), Scaled(child.At96.Width, dpi),
                     Scaled(child.At96.Height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The controls use the font without owning it, so the caller keeps it alive as long as they have
// it.
void TLayout::SetFont(HFONT font) const {
    for (const TControl& child : Children) {
        SendMessageW(child.Handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

void SetClientSize(HWND window, int width96, int height96, UINT dpi) {
    // The frame as the window has it now: in a DPI change it may already be drawn for the new
    // DPI, or not yet.
    RECT frame{};
    RECT client{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    // The client area starts at 0, so its right edge is its width. With a frame 416 wide around a
    // client area of 400, a width of 500 at 144 DPI gives 750 + 16 = 766.
    const int width = Scaled(width96, dpi) + (frame.right - frame.left) - client.right;
    const int height = Scaled(height96, dpi) + (frame.bottom - frame.top) - client.bottom;
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TFont::TFont(const wchar_t* family, int pixels96, UINT dpi, bool bold, BYTE charset) {
    LOGFONTW description{};
    // A negative height is the character's height, without the cell's internal leading.
    description.lfHeight = -Scaled(pixels96, dpi);
    description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = charset;
    description.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(description.lfFaceName, family, LF_FACESIZE);
    Font = CreateFontIndirectW(&description);
}

TFont::~TFont() {
    if (Font != nullptr) {
        DeleteObject(Font);
    }
}

// Leaves the other without a font, so that only one destructor deletes it.
TFont::TFont(TFont&& other) noexcept : Font(std::exchange(other.Font, nullptr)) {}

// The font held until now passes to the other, whose destructor deletes it.
TFont& TFont::operator=(TFont&& other) noexcept {
    std::swap(Font, other.Font);
    return *this;
}

std::wstring WindowText(HWND window) {
    // One character more than the length, for the null GetWindowTextW writes; the resize then cuts
    // the text to what was copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

UINT MoveForNewDpi(HWND window, WPARAM wParam, LPARAM lParam) {
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return HIWORD(wParam);
}
