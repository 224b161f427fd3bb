// Business-query and finance openers: the main window's "营业查询" and "财务管理" launchers.
#pragma once

class TmainForm;

// Wires "营业查询" (open to every operator; the hub's buttons check their own rights) and
// "财务管理" (the finance window, under its right) into the main window.
void WireReportsLaunchers(TmainForm& main);
