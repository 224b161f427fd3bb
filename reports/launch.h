// Business-query openers: the main window's "营业查询" launcher.
#pragma once

class TmainForm;

// Wires "营业查询" (open to every operator; the hub's buttons check their own rights) into the
// main window.
void WireReportsLaunchers(TmainForm& main);
