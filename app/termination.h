#pragma once
// A request from the system to end the program (SIGTERM, SIGINT on Unix) ends it
// the same way as the exit answers: the event loop stops and the windows are
// destroyed in order.

class QObject;

void EndProgramOnTermination(QObject* owner);

// A message written to a closed pipe (stderr piped into a program that has ended)
// is lost rather than ending the game. First thing in main: Qt may write early.
void SurviveClosedPipes();
