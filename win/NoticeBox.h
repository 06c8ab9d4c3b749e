// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

#include <functional>

struct TNotice;

// Shows the notice, modal over the owner: a message box, or a task dialog when it has details to
// open or a list or a folder to offer.
void ShowNotice(HWND owner, const TNotice& notice);

// What ShowNotice does in place of showing a box, for the windows' tests; an empty function
// shows boxes again. Gives the one replaced.
using TNoticeBoxFunction = std::function<void(HWND owner, const TNotice& notice)>;
TNoticeBoxFunction ReplaceNoticeBox(TNoticeBoxFunction function);

// The task dialog of a notice: its details behind "Pokaż szczegóły", as many of them as the
// owner's screen has room for, "Otwórz listę" and "Otwórz folder" opening the notice's file and
// folder with the programs Windows has for them, Esc closing it as OK does. Once the dialog
// shows, shown (when set) gets its window.
void ShowTaskDialog(HWND owner, const TNotice& notice,
                    const std::function<void(HWND dialog)>& shown = {});
