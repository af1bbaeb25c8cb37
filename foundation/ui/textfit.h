#pragma once
// Fixed layouts were made for shorter texts. A control whose text does not
// fit its place first grows into free room of its parent on the side away
// from its text's alignment (never over a sibling, never nearer than a few
// pixels to the parent's edge, and only where growing leaves the text where
// it was); what still does not fit is drawn in a smaller font, down to
// 6 points, rather than losing letters.

class QLabel;
class QWidget;

// Every control of the window that shows a text: labels, check boxes, radio
// buttons, push buttons, group box titles and combo boxes (each item).
void FitTexts(QWidget* window);
// FitTexts each time the window is shown, so that texts its set-up fills in
// after construction fit as well.
void FitTextsWhenShown(QWidget* window);
// A label whose text changes while it is shown keeps its place: its font
// starts again from its parent's and shrinks as far as the text needs.
void FitLabelFont(QLabel* label);
