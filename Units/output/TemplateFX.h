#pragma once
// TTemplateFX: the data class of table Templates, the suite's document templates (report
// layouts, confirmation letters, mail bodies, SMS texts, certificates, bill layouts), each
// stored whole in Blob and described by group, type, country, language and hotel. A
// translated template is a child row whose FkTemplateMaster names its master. The output
// rules pick templates through it; report windows open it by name, group or type and load
// the Blob of the row as a report layout.
#include "Units/output/TemplateTL.h"
#include "Units/tables/BaseTemplatesFX.h"

#include <QString>
#include <vector>

class QIODevice;
class TDbState;
class TppDBPipeline;
class TppReport;

class TTemplateFX : public TBaseTemplatesFX {
public:
    explicit TTemplateFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TTemplateFX() override;

    // The column PrinterTypeNumber of SelectType.
    static const QString PrinterTypeNumberColumn;
    // The SMS kinds (Type_) that are sent automatically.
    static const QList<int> AutoSMSTypes;

    // --- selects: they set the select, condition and order parts; the caller opens.
    void SelectConfirmationTemplatesForEditor();
    void SelectConfirmationTemplatesForEditor2();
    // The templates a window lists, with or without their blobs.
    void SelectTemplateType(TSupportedTemplateViewType aTemplateType, bool WithEmptyBlob);
    // Like SelectTemplateType with the printer type each template is linked to (a template
    // linked to several comes once for each).
    void SelectType(TSupportedTemplateViewType aTemplateType, bool WithEmptyBlob);
    void SelectWithEmptyBlob();
    // The blob of one template, the number being the statement's parameter; built at once.
    void SelectBlob();
    void SelectByCourseCertificateType(TTemplateTypeCourseCertificate aTemplateTypeCourseCertificate);
    void SelectTemplateByGroup(TTemplateGroupSet aTemplateGroupSet);
    // The active confirmation templates; aTemplateNumber above 0 only that one.
    void SelectForReservation(int aTemplateNumber);
    void SelectForMailBody();
    void SelectMaster();
    void SelectChild();
    // aOnlyActive false keeps the active and the inactive templates, not those without a flag.
    void SelectActive(bool aOnlyActive);
    void SelectAutoSMSTemplates();
    void SelectByTemplateTypeGiftCertificate(TTemplateTypeGiftCertificateSet aGiftTemplateTypeSet);
    void SelectLetterTemplates();
    void SelectForProvisionReport();

    // --- look-ups in the opened rows; the rows stay on the one found.
    bool Find(int ATemplatePk);
    // aCountryPk below 1: the master itself; otherwise its child for that country.
    bool LocateByCountry(int aTemplateMasterPk, int aCountryPk);
    bool LocateByGroupAndType(TTemplateGroup aGroup, TTemplateTypeReport aType);
    // The first row of the printer type (SelectType); with a login hotel, then the row whose
    // number is the hotel's digits followed by the found row's (hotel 2, template 15: 215),
    // when there is one. ACountryNumber is not used.
    bool LocateByPrinterTypeAndCountry(int aPrinterTypeNumber, int ACountryNumber, int aLoginHotelNumber);
    // Reads the blob of the row named AValue (any letter case) into the row when the row was
    // selected without it; nothing when there is no such row or it has its blob.
    void LoadBlob(const QString& AValue);

    // --- blobs. A blob shorter than 2 bytes counts as no template.
    // Writes template aTemplateNumber to aFileName (whole or not at all); false when there is
    // no such template.
    static bool GetTemplate2(const QString& aFileName, int aTemplateNumber);
    // Writes the template, when it is among the opened rows, to aStream and rewinds it: from
    // the row when it holds the blob, else read on aState.
    void GetStreamFromTemplate(QIODevice& aStream, int aTemplateNumber, TDbState* aState);
    void GetFileFromTemplate(const QString& aFileName, int aTemplateNumber, TDbState* aState);
    // Stores a file or a stream (from its start) as the blob of the opened row of that
    // number; the caller applies.
    void SetTemplate(const QString& aFileName, int aTemplateNumber);
    void SetTemplateFromStream(QIODevice* aStream, int aTemplateNumber);

    // The report layout of the row named AName, its blob read on demand, built into an empty
    // report. Raises EReportError when there is no such template or it holds no layout, and
    // when the layout was made by the Windows programs of the suite, which this one cannot read.
    void LoadReportLayout(const QString& AName, TppReport& AReport, const std::vector<TppDBPipeline*>& APipelines = {});

    // --- class functions
    static QString TemplateGroupSetAsCSV(TTemplateGroupSet aTemplateGroupSet);
    static QString GiftCertificvateTypeSetAsCSV(TTemplateTypeGiftCertificateSet aGiftTemplateTypeSet);
    static bool IsTemplateActive(int aTemplateNumber);
    // 0 for a missing template; its Type_, plus 100 for a confirmation template (tgRes).
    static int GetTemplateType(int aTemplateNumber);
    // The mail template of a product booked on the reservation's room lines (of the guest),
    // else on its conference lines; false and the values untouched when there is none.
    static bool GetTemplateAutomisedMail(int aReferenceNumber, int aGuestNumber, int& TemplateNumber,
                                         int& ProductNumber, QString& thisProductName,
                                         QString& thisProductDescription);

    // --- the shared instances on the nexus, opened on first use.
    static TTemplateFX* SharedCashier();
    static TTemplateFX* SharedConfirmation();
    static TTemplateFX* SharedEmptyBlob();
    static TTemplateFX* SharedMailBodies();
    static TTemplateFX* SharedSMS();

    void AfterUpdateRecord(TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS, TUpdateKind UpdateKind) override;

private:
    // The row of that number in the opened rows, positioned; nullptr when not there.
    TDataSet* RowOf(int aTemplateNumber);
    // The template's bytes: from the opened row, else read on aState; empty when shorter
    // than 2 bytes or not among the opened rows.
    QByteArray TemplateBytes(int aTemplateNumber, TDbState* aState);
    void SetWhereByViewType(TSupportedTemplateViewType aTemplateType);

    TTemplateFX* FTemplateBlobGetter = nullptr;   // owned as a component
};
