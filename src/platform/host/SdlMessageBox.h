#pragma once
// The desktop's alert: SDL's simple message box. Where no alert can be shown
// (no display) the message goes to the log instead, so it is never lost.

#include "platform/host/MessageBox.h"

namespace platform {

class SdlMessageBox : public MessageBox {
  public:
    void show(const std::string& message, const std::string& title) override;
};

}  // namespace platform
