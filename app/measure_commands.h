#pragma once
// Script commands for the figures tool: real CPU and wall time per frame, and the time from
// the start of the process to the end of its first frame. They read real clocks, so they
// belong to measurements only; tests never use them.
namespace mg {

class ScriptRunner;

// Called first thing in main: the zero of "measure startup".
void MarkProcessStart();
void InstallMeasureCommands(ScriptRunner& runner);

}  // namespace mg
