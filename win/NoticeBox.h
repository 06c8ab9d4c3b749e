// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

#include <functional>

struct TMailing;
struct TNotice;

// What "Wyślij raporty…" does with the notice's reports.
using TSendChoice = std::function<void(const TMailing& mailing)>;

// Shows the notice, modal over the owner: a message box, or a task dialog when it has details to
// open, a list or a folder to offer, or reports to send (given to send when that is chosen).
void ShowNotice(HWND owner, const TNotice& notice, const TSendChoice& send = {});

// What ShowNotice does in place of showing a box, for the windows' tests; an empty function
// shows boxes again. Gives the one replaced.
using TNoticeBoxFunction =
    std::function<void(HWND owner, const TNotice& notice, const TSendChoice& send)>;
TNoticeBoxFunction ReplaceNoticeBox(TNoticeBoxFunction function);

// The task dialog of a notice: its details behind "Pokaż szczegóły", as many of them as the
// owner's screen has room for, "Otwórz listę" and "Otwórz folder" opening the notice's file and
// folder with the programs Windows has for them, "Wyślij raporty…" giving its reports to send,
// Esc closing it as OK does. Once the dialog shows, shown (when set) gets its window.
void ShowTaskDialog(HWND owner, const TNotice& notice,
                    const std::function<void(HWND dialog)>& shown = {},
                    const TSendChoice& send = {});
