#pragma once

#include "verprobe/core/updatedecision.h"

#include <functional>

// The checker's three dialogs. Each runs modally through platform::ui and carries out the user's answer. Each is
// made and laid out, its window made, before ready is called; shown once ready returns, it only needs painting.
namespace verprobe {

// Shows the dialog the check decided on, if any.
void ShowDecision(const UpdateDecision &decision, const std::function<void()> &ready = {});

// 101: the available updates; "&Update..." opens the edition's update page.
void UpdateDlgProc(const UpdateDecision &decision, const std::function<void()> &ready = {});
// 102: the errors met.
void ErrorDlgProc(const UpdateDecision &decision, const std::function<void()> &ready = {});
// 103: all programs are up to date.
void UpToDateDlgProc(const UpdateDecision &decision, const std::function<void()> &ready = {});

} // namespace verprobe
