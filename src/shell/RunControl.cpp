/*
 * A cross-cast at run time, as Node does not derive from RunControl.
 */
#include "shell/RunControl.h"

#include "platform/nodes/Node.h"

RunControl* runOf(platform::Node* screen) {
    return dynamic_cast<RunControl*>(screen);
}
