// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Layout.h"

#include <windows.h>

#include <memory>
#include <string_view>

class TSendForm;

// The window "Wysyłanie raportów", shown at once, modal over its owner: draws the sending form
// (the server, the port, the user, the hidden password, the sender's address, the messages a
// minute, the extra authority's file, the two boxes, "Wysłano N z M") and forwards what the user
// types and presses to it. While sending goes on the window is drawn and answers: "Anuluj", Esc or
// the close box stop it between two messages, and the box of what was sent follows. Closed, it
// hides and gives its owner back the input.
class TSendWindow {
public:
    TSendWindow(std::unique_ptr<TSendForm> form, HWND owner);
    ~TSendWindow();
    TSendWindow(const TSendWindow&) = delete;
    TSendWindow& operator=(const TSendWindow&) = delete;

    HWND Window() const { return Handle; }
    const TLayout& Layout() const { return Controls; }
    HWND Control(std::string_view role) const { return Controls.Control(role); }
    TSendForm& Form() const { return *SendForm; }

private:
    template <typename TWindow> friend LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(int id, int notification);
    void Draw();
    void Send();
    // On the window's thread once the sending has ended: the box of what it did.
    void SendingEnded();
    void Close();
    void UseDpi(UINT dpi);

    std::unique_ptr<TSendForm> SendForm;
    HWND Handle = nullptr;
    TLayout Controls;
    TFont Font;
};
