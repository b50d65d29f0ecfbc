#pragma once

#include <functional>
#include <string>

class QWidget;

namespace kalvora {

enum class MessageIcon { Exclamation, Information, Question, Stop };
enum class MessageButtons { Ok, OkCancel, YesNo };
// Results as the dialogs use them: 1 OK, 2 Cancel, 6 Yes, 7 No.
constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;
constexpr int kResultYes = 6;
constexpr int kResultNo = 7;

// A message to the user under the caption "Hinweis" (text in Windows-1252); a few messages
// carry a caption of their own.
int ShowMessage(QWidget* parent, const std::string& text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok,
                const std::string& caption = "Hinweis");

// Tests answer message boxes through this instead of a modal window; an empty function
// brings the real message box back.
using MessageHook = std::function<int(const std::string& text, MessageIcon, MessageButtons)>;
void SetMessageHook(MessageHook hook);

// The default beep, for the ends of the date range and other refused steps.
void Beep();
// How often Beep sounded in this run; tests read it.
int BeepCount();

// Hourglass while true, the arrow again when false; nested calls are the caller's business.
void SetBusyCursor(bool busy);

}  // namespace kalvora
