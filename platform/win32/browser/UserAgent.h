#pragma once
// The "eBook" token in the browser's user-agent string, present while a
// browser control exists.

void WriteUserAgentToken();
void DeleteUserAgentToken();
