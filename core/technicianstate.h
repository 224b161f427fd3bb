// The states of a technician ([技师].[当前状态]) and the text colour the lists of technicians
// show each in.
#pragma once

#include <QColor>
#include <QString>

inline const QString kTechnicianIdle = QStringLiteral("闲");
inline const QString kTechnicianBusy = QStringLiteral("忙");
inline const QString kTechnicianOff = QStringLiteral("停工");

// "停工" grey RGB(128,128,128), "忙" red, any other text black.
QColor TechnicianStateColour(const QString& state);
