#pragma once
// A request from the system to end the program (SIGTERM, SIGINT on Unix) ends it
// the same way as the exit answers: the event loop stops and the windows are
// destroyed in order.

class QObject;

void EndProgramOnTermination(QObject* owner);
