// Makes the five page objects of a main window and plugs them into it.
#pragma once

class CCorvantisRefreshAppDlg;

void AddPages(CCorvantisRefreshAppDlg& window);
