#pragma once
// The kinds of document template: the groups (Templates.TemplateGroup), the types within the
// gift-certificate, course-certificate and report groups (Templates.TemplateType) and the
// template lists a window asks for. The tags of a card template's match are the economy's
// (Units/economy/TemplateTL.h).
#include "Platform/rtl/Set.h"
#include "Units/foundation/ReportTL.h"

#include <QList>
#include <QString>

enum class TTemplateGroup {
    tgNone,
    tgReport,
    tg4OutputRule,
    tgRes,
    tgGroupRes,
    tgSMSTemplate,
    tgGiftCertificate,
    tgBillSpec,
    tgEconomyExport,
    tgCourseCertificate,
    tgAnalyticMISBudget,
    tgCloseNullGap,
    tgGDPRMailBody
};
using TTemplateGroupSet = Set<TTemplateGroup>;

enum class TTemplateTypeGiftCertificate { ttgcUnknown, ttgcGenerateId, ttgcPrint, ttgcPDF };
using TTemplateTypeGiftCertificateSet = Set<TTemplateTypeGiftCertificate>;

enum class TTemplateTypeCourseCertificate { ttccUnknown, ttccGenerateId, ttccPrint };

using TTemplateTypeReportSet = Set<TTemplateTypeReport>;
// The report templates that export provisions.
inline const TTemplateTypeReportSet ProvisionExportTypes = {
    TTemplateTypeReport::ttrProvisionExportExpedia,         TTemplateTypeReport::ttrProvisionExportJacobTravel,
    TTemplateTypeReport::ttrProvisionExportGullivers,       TTemplateTypeReport::ttrProvisionExportState,
    TTemplateTypeReport::ttrProvisionExportTouricoHolidays, TTemplateTypeReport::ttrProvisionExportStateHall,
    TTemplateTypeReport::ttrProvisionExportSKI};

// The template lists a window can ask for.
enum class TSupportedTemplateViewType {
    sttAll,
    sttBill,
    sttKitchen,
    sttReport,
    sttGiftCertificate,
    sttConfirmationLetter,
    sttCourseCertificate,
    sttCashier
};
