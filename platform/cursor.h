// The system cursor as an on/off state.
#pragma once

// Shows or hides the system cursor. Win32's ShowCursor keeps a display
// counter; this calls it until the cursor is in the asked-for state, however
// often it was shown or hidden before.
void setCursorVisible(bool visible);
