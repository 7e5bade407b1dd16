// Everything a form's code needs from the forms model, in one include.
//
// A window is a class over Form: its constructor declares the controls as the control table
// gives them and connects the handlers, which are member functions; it never touches Qt.
//
//   class frmName : public Form {
//   public:
//       explicit frmName(UiHost& host) : Form(host, "frmName") {
//           Caption("Name").ClientSize(4800, 1800).BorderStyle(3);
//           auto& txt = Add<TextBox>("txtName", 120, 120, 3000, 285).MaxLength(50).TabIndex(0);
//           auto& ok = Add<CommandButton>("cmdOk", 3300, 120, 1200, 350).Caption("Ok").TabIndex(1);
//           ok.Default(true);
//           ok.OnClick.Connect([this] { Hide(); });
//           txt.OnValidate.Connect([&txt](bool& cancel) { cancel = txt.Text().empty(); });
//       }
//   };
//
// ListView and TreeView answer HitTest(x, y) in twips: from the real widget when shown, else
// from the model's own row layout (ItemBounds, NodeBounds); the Qt view passes the mouse
// events of their inner viewports to the control's MouseDown/MouseUp/MouseMove.
//
// Tests run it headless through testing::FormTestHost and testing::FormDriver; the program
// calls qt::InstallQtView on its UiHost and the same class shows as a real window.
#pragma once

#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ChecklistControls.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Control.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/FileLists.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Lists.h"
#include "platform/forms/Menu.h"
#include "platform/forms/MultiplierList.h"
#include "platform/forms/Printer.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/Timer.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UiHost.h"
#include "platform/forms/UserControl.h"
