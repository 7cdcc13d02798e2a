#pragma once

#include <string>

// Shows an operating-system toast message.
class ToastHelper {
  public:
    // `duration` is the system's toast length code, handed on as it is; the local toast of the
    // desktop and the browser has one length and shows every message alike.
    static void ShowToast(const std::string& toastMsg, int duration);
};
