// Database schema: builds a new database file holding every table and the shipped rows, and
// gives the build settings it is keyed and seeded with.
#pragma once

#include <QByteArray>
#include <QString>

// Creates a new keyed database file at path with every table, the shipped rows and the super
// user, whose password is stored hashed. All or nothing: on any failure the file is removed
// and the error (db::Error, std::runtime_error) is thrown. Refuses an existing file and an
// empty password.
void CreateDatabase(const QString& path, const QByteArray& key, const QString& adminPassword);

// The password the program's database file is protected with (a build setting).
QByteArray DatabaseKey();

// The super user's password in a newly built database (a build setting).
QString InitialAdminPassword();
