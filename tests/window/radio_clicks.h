#pragma once
// The clicks on the radio buttons both windows are held to: each button's circle and caption,
// with the other button of its group checked first. The bounds of each group's buttons overlap
// (as the form was designed), so a click lands right only on the button that lies on top there.

#include <vector>

#include "ui/main_form.h"

namespace tovalune::test {

// Where a user aims on a radio button: the middle of its circle, or of its caption's text.
enum class Aim { circle, caption };

struct RadioClick {
    int line;
    TRadioButton* TForm1::*radio;
    TRadioButton* TForm1::*other;  // checked before the click
    Aim aim;
};

inline const std::vector<RadioClick>& RadioClicks() {
    static const std::vector<RadioClick> clicks = {
        {__LINE__, &TForm1::RadioButton1, &TForm1::RadioButton2, Aim::circle},
        {__LINE__, &TForm1::RadioButton1, &TForm1::RadioButton2, Aim::caption},
        {__LINE__, &TForm1::RadioButton2, &TForm1::RadioButton1, Aim::circle},
        {__LINE__, &TForm1::RadioButton2, &TForm1::RadioButton1, Aim::caption},
        {__LINE__, &TForm1::RadioButton3, &TForm1::RadioButton4, Aim::circle},
        {__LINE__, &TForm1::RadioButton3, &TForm1::RadioButton4, Aim::caption},
        {__LINE__, &TForm1::RadioButton4, &TForm1::RadioButton3, Aim::circle},
        {__LINE__, &TForm1::RadioButton4, &TForm1::RadioButton3, Aim::caption},
    };
    return clicks;
}

}  // namespace tovalune::test
