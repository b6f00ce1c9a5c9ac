#pragma once
// The "eBook" token in the browser's user-agent string, present while a
// browser control exists.

namespace win32 {

void WriteUserAgentToken();
void DeleteUserAgentToken();

} // namespace win32
