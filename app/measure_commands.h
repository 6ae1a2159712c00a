#pragma once
// Script commands for the figures tool (tools/figures.sh): real CPU and wall time per frame,
// the time (wall clock and process CPU time) from the start of the process to the end of its
// first frame, and the peak memory with the atlas pages that hold pixels.
// They read real clocks, so they belong to measurements only; tests never use them.
//   measure startup | measure memory | measure begin | measure end NAME
namespace mg {

class ScriptRunner;

// Called first thing in main: the zero of "measure startup".
void MarkProcessStart();
void InstallMeasureCommands(ScriptRunner& runner);

}  // namespace mg
