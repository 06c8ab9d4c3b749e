// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// A control's place in its window's client area at 96 DPI, in pixels.
struct TPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// A length at 96 DPI at another DPI.
int Scaled(int length, UINT dpi);

// The controls of one window by their role names ("startButton", "folderList", ...), with their
// places at 96 DPI: the window's children in tab order, which is the order they were added in
// (the order of siblings is the tab order, and the later sibling is drawn under the earlier).
class TLayout {
public:
    struct TControl {
        int Id = 0;
        std::string_view Role;
        HWND Handle = nullptr;
        TPlace At96;
    };

    HWND Add(HWND parent, int id, std::string_view role, const wchar_t* className,
             const std::wstring& text, DWORD style, DWORD extendedStyle, TPlace at96);

    // The control of the role; null when the window has none.
    HWND Control(std::string_view role) const;
    // The role of the control; empty when it is none of this window's.
    std::string_view RoleOf(HWND control) const;
    const std::vector<TControl>& Controls() const { return Children; }

    // Puts every control at its place for the DPI.
    void Place(UINT dpi) const;
    void SetFont(HFONT font) const;

private:
    std::vector<TControl> Children;
};

// Sizes the window so that its client area is the size at 96 DPI, scaled to the DPI; its top
// left corner stays where it is.
void SetClientSize(HWND window, int width96, int height96, UINT dpi);

// Moves the window to where WM_DPICHANGED (its wParam and lParam) suggests, its size kept for the
// caller to set; gives the new DPI.
UINT MoveForNewDpi(HWND window, WPARAM wParam, LPARAM lParam);

// A GDI font, deleted with its owner.
class TFont {
public:
    TFont() = default;
    // The family at the character height, in pixels at 96 DPI, scaled to the DPI.
    TFont(const wchar_t* family, int pixels96, UINT dpi, bool bold = false,
          BYTE charset = DEFAULT_CHARSET);
    ~TFont();
    TFont(TFont&& other) noexcept;
    TFont& operator=(TFont&& other) noexcept;
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    HFONT Handle() const { return Font; }

private:
    HFONT Font = nullptr;
};

// The control's text.
std::wstring WindowText(HWND window);
