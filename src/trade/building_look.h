// The look of a trading building that opens by level: greyed while closed.
#pragma once

namespace farmisle {

class Node;

// Greys the building's pictures (closed) or shows them in colour (open).
void setOpenLook(Node& building, bool open);

}  // namespace farmisle
