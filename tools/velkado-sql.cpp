// velkado-sql: runs T-SQL on a database file of the embedded engine (see TsqlShell.h).
#include "Platform/database/TsqlShell.h"
#include "Units/schema/SchemaDDL.h"
#include "Units/schema/SchemaViews.h"
#include "Units/schema/VelkadoFX.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int rc = TsqlShellRun(app.arguments().mid(1), in, out, err, [] {
        VelkadoFX::TUnitController::Initialization();
        return TSchemaDDL::CreateTables(*VelkadoDef) + SchemaViews::ViewStatements();
    });
    return rc;
}
