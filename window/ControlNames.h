// What each control shows and what a screen reader says for it, side by side: the captions as designed, the
// same in words for a control whose caption is symbols, and a description where the name alone leaves a
// question.
#pragma once

struct Form1Controls;

// Gives the controls their captions, their names in words and their descriptions. A caption beside a control
// also names that control, and is its buddy.
void NameControls(const Form1Controls& controls);
