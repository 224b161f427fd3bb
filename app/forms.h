// The program's composition, the one place that sees every folder: the list of forms in their
// creation order and the wiring of each feature folder's launchers into the main window.
#pragma once

// Gives start-up the list of forms and the main window its feature launchers. The program, the
// tests and the benchmarks call it once before any form is created.
void InstallComposition();
