// Database schema: builds a new database file holding every table and the shipped rows, and
// gives the build settings it is keyed and seeded with. Also the program's own schema as the
// schema script creates it, against which a database file is checked and its missing indexes
// made.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

// Creates a new keyed database file at path with every table, the shipped rows and the super
// user, whose password is stored hashed. All or nothing: on any failure the file is removed
// and the error (db::Error, std::runtime_error) is thrown. Refuses an existing file and an
// empty password.
void CreateDatabase(const QString& path, const QByteArray& key, const QString& adminPassword);

// The password the program's database file is protected with (a build setting).
QByteArray DatabaseKey();

// The super user's password in a newly built database (a build setting).
QString InitialAdminPassword();

// One object of a database's schema: a table, index, view or trigger, with its statement
// (runs of blanks and line breaks made one blank) and, for a table, its columns in order.
struct SchemaObject {
    QString type;
    QString name;
    QString sql;
    QStringList columns;
    bool operator==(const SchemaObject&) const = default;
};

// Every object of a database, by type and name; SQLite's own bookkeeping tables (the
// autonumber counters, statistics) are left out.
std::vector<SchemaObject> SchemaOf(db::Connection& c);

// The program's own tables and indexes, as the schema script creates them.
const std::vector<SchemaObject>& ProgramSchema();

// Throws db::Error naming path ("not a database of this program") unless the database holds
// every table of the program with the program's columns in order.
void CheckProgramTables(db::Connection& c, const QString& path);

// Throws db::Error naming path unless the database holds exactly the program's tables, each
// created by the program's own statement, no view and no trigger, and indexes only of the
// program's own (an index of the program may be missing).
void CheckOwnSchema(db::Connection& c, const QString& path);

// Creates the program's indexes that the database lacks, in one transaction (a part of the
// caller's when one is open); tables and rows stay as they are. Returns how many were made.
int CreateMissingIndexes(db::Connection& c);
