// The program's entry on Windows: the common controls of the manifest, the main window Form1 on a
// Win32 window, the message loop.

#include "win32_window.h"  // first: it brings in <windows.h> without its TextOut macro

#include <commctrl.h>

#include "Unit1.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Loads version 6 of the common controls that the manifest names, with its visual styles.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  forms::win32::TWin32Window window;
  TForm1 Form1(window);
  forms::win32::RunMessageLoop();
  return 0;
}
