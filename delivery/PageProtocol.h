#pragma once
// Page delivery in protocol mode: pages, pictures and style sheets under
// PageBase come straight from the archive image, for this process only.
//
// Order of use over a run:
//   start-up        RegisterProtocolClassObject()   (application initialisation)
//   window set-up   RegisterPageProtocol()          (protocol mode only)
//   window end      UnregisterPageProtocol()        (after the browser is gone)
//   program end     ReleasePageProtocol(), then RevokeProtocolClassObject()
#include <cstdint>
#include <string>

// The prefix of every page address: PageBaseFor("http") in protocol mode, the
// extraction folder in folder mode. Settled once during the window's set-up.
extern std::wstring PageBase;

// 1 once RegisterPageProtocol has run; the handler serves entries only then.
extern std::uint8_t ProtocolMode;

// Joins COM as a single-threaded apartment and registers the handler's class
// object for this process. Throws Exception with the system's message when
// the class object cannot be registered; the program cannot run without it.
void RegisterProtocolClassObject();

// Revokes the class object, destroys the factory and leaves COM.
void RevokeProtocolClassObject();

// Makes the handler answer every http address under PageBase for this process,
// and sets PageBase and ProtocolMode. Reports nothing: when a step fails, the
// pages go to the system's own http handler and do not load.
void RegisterPageProtocol();

// Stops the handler from being asked; the result is ignored.
void UnregisterPageProtocol();

// Program end: clears PageBase, then releases the session and the factory.
void ReleasePageProtocol();
