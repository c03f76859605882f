#pragma once

#include "verprobe/core/updatedecision.h"

// The checker's three dialogs. Each runs modally through platform::ui and carries out the user's answer.
namespace verprobe {

// Shows the dialog the check decided on, if any.
void ShowDecision(const UpdateDecision &decision);

// 101: the available updates; "&Update..." opens the edition's update page.
void UpdateDlgProc(const UpdateDecision &decision);
// 102: the errors met.
void ErrorDlgProc(const UpdateDecision &decision);
// 103: all programs are up to date.
void UpToDateDlgProc(const UpdateDecision &decision);

} // namespace verprobe
