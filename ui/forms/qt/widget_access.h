#pragma once
// For tests only: the Qt widget behind a control of the form layer, so that a test drives it as a
// user would and looks at what Qt shows. The program itself goes through the layer's own calls.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "ui/forms/button.h"
#include "ui/forms/combo_box.h"
#include "ui/forms/edit.h"
#include "ui/forms/form.h"
#include "ui/forms/label.h"
#include "ui/forms/memo.h"
#include "ui/forms/panel.h"
#include "ui/forms/qt/native.h"
#include "ui/forms/radio_button.h"

namespace tovalune {

inline QWidget* Widget(const TControl* c) { return WidgetOf(*c); }
inline QWidget* Widget(const TForm* c) { return WidgetOf(*c); }
inline QPushButton* Widget(const TButton* c) { return WidgetOf<QPushButton>(*c); }
inline QComboBox* Widget(const TComboBox* c) { return WidgetOf<QComboBox>(*c); }
inline QLineEdit* Widget(const TEdit* c) { return WidgetOf<QLineEdit>(*c); }
inline QLabel* Widget(const TLabel* c) { return WidgetOf<QLabel>(*c); }
inline QPlainTextEdit* Widget(const TMemo* c) { return WidgetOf<QPlainTextEdit>(*c); }
inline QFrame* Widget(const TPanel* c) { return WidgetOf<QFrame>(*c); }
inline QRadioButton* Widget(const TRadioButton* c) { return WidgetOf<QRadioButton>(*c); }

}  // namespace tovalune
