#include "Units/automation/VelkadoExecuterLog.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/DisplayTextDelegate.h"
#include "Platform/widgets/GridFindPanel.h"
#include "Platform/widgets/GridTextExport.h"
#include "Units/data/BaseMX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/VelkadoExecuterLogMX.h"
#include "Units/dataclasses/VelkadoExecuterLogXX.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/FileLog.h"
#include "Units/foundation/SystemCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/login/PersonnelFX.h"
#include "Units/reportframework/cxGridDbTableViewCL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/FormMainUnit.h"
#include "Units/foundation/SearchKL.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <array>

namespace {

// Newest entry first.
const QString OrderIndex = QStringLiteral("IDDescending");
const QString DefaultExportName = QStringLiteral("log.txt");
const QString ExportExtension = QStringLiteral("txt");
// The shell's show command for a maximised window.
constexpr int ShowMaximized = 3;

const std::array<const char*, 5> LogTypeTexts {"", "Info", "Debug", "Warning", "Error"};

struct TColumnSpec {
    const char* Field;
    const char* Caption;   // nullptr: the field's name
    int Width;             // 0: as it is
};

const std::array<TColumnSpec, 9> Columns {{
    {"ID", nullptr, 100},
    {"DateStamp", "Date", 120},
    {"ModuleName", "Module", 80},
    {"LogType", "Type", 0},
    {"LogText", "Text", 600},
    {"FK_UserIDNumber", "User", 100},
    {"ClassName", "Class", 100},
    {"ProcedureName", "Procedure", 100},
    {"SessionId", "Session", 100},
}};

TVelkadoLog::TSaveDialog& SaveDialog()
{
    static TVelkadoLog::TSaveDialog dialog;
    return dialog;
}

TVelkadoLog::TFileOpener& FileOpener()
{
    static TVelkadoLog::TFileOpener opener;
    return opener;
}

QString AskFileName(QWidget* AParent, const QString& AFolder, const QString& AFileName)
{
    QFileDialog dialog(AParent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ExportExtension);
    dialog.setNameFilter(QStringLiteral("TXT files (*.txt *.TXT)"));
    dialog.setDirectory(AFolder);
    dialog.selectFile(AFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

}   // namespace

QString LogEntryTypeName(int ALogType)
{
    return ALogType >= 0 && ALogType < int(LogTypeTexts.size()) ? QString::fromLatin1(LogTypeTexts[size_t(ALogType)])
                                                                 : QString();
}

TVelkadoLog::TVelkadoLog(QWidget* AOwner) : TFormChild(AOwner)
{
    setObjectName(QStringLiteral("VelkadoLog"));
    setWindowTitle(tr("Velkado Log"));
    SetSaveQuestion(SearchKL::SaveChangesBeforeClosing);
    SetChildCaptionColor(false);
    auto* panel = qobject_cast<QVBoxLayout*>(PanelMain()->layout());
    FGrid = new TDBGrid(PanelMain());
    FGrid->setObjectName(QStringLiteral("cxGrid1"));
    FGrid->View()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    FGrid->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->View()->setWordWrap(false);
    FFindPanel = new TGridFindPanel(FGrid->View(), PanelMain());
    FFindPanel->setObjectName(QStringLiteral("FindPanel"));
    panel->addWidget(FFindPanel);
    panel->addWidget(FGrid, 1);
    FTypeDelegate = new TDisplayTextDelegate(this, [](const QString& AText) {
        bool number = false;
        const int value = AText.toInt(&number);
        return number ? LogEntryTypeName(value) : QString();
    });
    FUserDelegate = new TDisplayTextDelegate(this, [](const QString& AText) {
        bool number = false;
        const int user = AText.toInt(&number);
        return number ? TPersonnelFX::UserIDCodeNumber(user) : QString();
    });
    btnExport = new QPushButton(tr("Export"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    BottomLayout()->insertWidget(0, btnExport);
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    TcxGridDBTableViewCL::SetupVelkadoStyleSheet(FGrid->View(), TProgramPart::ppReports);
}

TDBTableView* TVelkadoLog::View() const
{
    return FGrid->View();
}

TVelkadoExecuterLogXX* TVelkadoLog::LogXX() const
{
    return dynamic_cast<TVelkadoExecuterLogXX*>(GetXX());
}

void TVelkadoLog::SetXX(TBaseXX* AValue)
{
    if (auto* xx = dynamic_cast<TVelkadoExecuterLogXX*>(AValue)) {
        FFromDate = xx->FromDate();
        FToDate = xx->ToDate();
    }
    TFormChild::SetXX(AValue);
    if (AValue)
        AValue->SetHandleInvalidData(
            [this](TDataSet* ADataSet, TValidateDataSet* AErrorDataSet) { return HandleInvalidData(ADataSet, AErrorDataSet); });
}

void TVelkadoLog::LoadData()
{
    TVelkadoExecuterLogXX* xx = LogXX();
    if (!xx)
        return;
    xx->LoadData(FFromDate, FToDate);
    BuildGrid();
}

void TVelkadoLog::RefreshChild()
{
    lblTitle()->hide();
    // The log belongs to no hotel.
    HotelBox()->hide();
    BuildGrid();
    for (QPushButton* button : {bbZoom(), bbEdit(), bbDelete(), bbInsert()})
        button->hide();
    for (QPushButton* button : {bbInsert(), bbSave(), bbSaveClose()})
        button->setEnabled(false);
    bbSave()->hide();
    bbSaveClose()->hide();
}

void TVelkadoLog::BuildGrid()
{
    TVelkadoExecuterLogXX* xx = LogXX();
    TDataSet* rows = xx ? xx->MX()->GetDetailDataset() : nullptr;
    if (rows && rows->Active()) {
        if (rows->IndexDefs().IndexOf(OrderIndex) < 0)
            rows->AddIndex(OrderIndex, QStringLiteral("ID"), {TIndexOption::ixDescending});
        rows->SetIndexName(OrderIndex);
    }
    TDBTableView* view = FGrid->View();
    view->SetDataSet(rows);
    if (rows) {
        view->setUpdatesEnabled(false);
        for (int c = 0; c < view->DataModel()->columnCount(); ++c)
            view->setItemDelegateForColumn(c, nullptr);
        for (int position = 0; position < int(Columns.size()); ++position) {
            const TColumnSpec& spec = Columns[size_t(position)];
            const QString field = QString::fromLatin1(spec.Field);
            TcxGridDBTableViewCL::ColumnSetup(view, field, position, spec.Width,
                                              spec.Caption ? QString::fromLatin1(spec.Caption) : field);
        }
        // Every other field of the table stays out of sight.
        for (int c = 0; c < view->DataModel()->columnCount(); ++c) {
            view->SetColumnEditable(c, false);
            const QString name = view->DataModel()->FieldOfColumn(c)->FieldName();
            if (std::none_of(Columns.begin(), Columns.end(),
                             [&name](const TColumnSpec& ASpec) { return name.compare(QLatin1String(ASpec.Field), Qt::CaseInsensitive) == 0; }))
                view->SetColumnHidden(c, true);
        }
        view->setItemDelegateForColumn(view->ColumnOfField(QStringLiteral("LogType")), FTypeDelegate);
        view->setItemDelegateForColumn(view->ColumnOfField(QStringLiteral("FK_UserIDNumber")), FUserDelegate);
        for (const char* text : {"LogType", "FK_UserIDNumber"})
            view->DataModel()->setHeaderData(view->ColumnOfField(QString::fromLatin1(text)), Qt::Horizontal,
                                             int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        // The columns fill the grid's width: the text takes what the others leave.
        view->header()->setStretchLastSection(false);
        view->header()->setSectionResizeMode(view->ColumnOfField(QStringLiteral("LogText")), QHeaderView::Stretch);
        view->setUpdatesEnabled(true);
    }
    if (view->model() && view->model()->rowCount() > 0)
        view->setCurrentIndex(view->model()->index(0, view->header()->logicalIndex(0)));
}

bool TVelkadoLog::HandleInvalidData(TDataSet* ADataSet, TValidateDataSet* AErrorDataSet)
{
    TDataSet* rows = AErrorDataSet;
    if (!rows) {
        TVelkadoExecuterLogXX* xx = LogXX();
        rows = xx ? &xx->MX()->ValidateDataSet() : nullptr;
    }
    if (!rows)
        return true;
    int count = 0;
    for (rows->First(); !rows->Eof(); rows->Next())
        ++count;
    return count == 0;
}

void TVelkadoLog::SetSaveDialog(TSaveDialog ADialog)
{
    SaveDialog() = std::move(ADialog);
}

void TVelkadoLog::SetFileOpener(TFileOpener AOpener)
{
    FileOpener() = std::move(AOpener);
}

void TVelkadoLog::btnExportClick()
{
    const QString folder = THotelSetupTX::Setting(TSetting::hsExportFileLocation);
    const TSaveDialog& dialog = SaveDialog();
    const QString chosen = dialog ? dialog(this, folder, DefaultExportName) : AskFileName(this, folder, DefaultExportName);
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    const QString fileName = info.path() + QDir::separator() + info.completeBaseName() + u'.' + ExportExtension;
    QString error;
    if (!ExportGridToText(View(), fileName, &error)) {
        TDialog::MessageDLGCenter(this, tr("The log could not be written to %1: %2").arg(fileName, error),
                                  TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    if (const TFileOpener& opener = FileOpener())
        opener(fileName);
    else
        TSystemCL::QXExecuteFile(fileName, QString(), QString(), ShowMaximized, 0, false);
}

namespace VelkadoExecuterLog {

void TUnitController::Initialization()
{
    TFormMain::RegisterExecuterLogViewer(
        {&TVelkadoLog::staticMetaObject, [](QWidget* AOwner, std::unique_ptr<TVelkadoExecuterLogXX> AXX) -> TFormVelkado* {
             std::unique_ptr<TVelkadoLog> form(TFormVelkado::Create<TVelkadoLog>(AOwner));
             // The window owns the unit from here on, also when binding fails.
             form->SetXX(AXX.release());
             return form.release();
         }});
}

void TUnitController::Finalization()
{
    TFormMain::UnregisterExecuterLogViewer();
}

}   // namespace VelkadoExecuterLog
