#pragma once
// TAttachmentFX: files attached to a reservation row or a customer (table Attachment):
// confirmations, documents, faxes, mails, printed output, links to files on disk, signature
// files and mail bodies. A file's content is a standard zlib stream in Blob, as the suite's
// other modules store it; a file link keeps only its path (in Name) and a batch entry, which
// a batch run is still to produce, nothing. The link tables ReservationAttachmentXTab and
// CustomerAttachmentXTab are written by the suite's other modules.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseAttachmentFX.h"

#include <QString>
#include <array>
#include <memory>

class QIODevice;
class TClientDataSet;
class TDbState;

// The kind of an attached file (Attachment.FileGroup).
enum class TFileGroup { fgNone, fgConfirmation, fgFile, fgFax, fgEmail, fgPrinted, fgFileLink, fgSignatureFile, fgMailBodyFile };
constexpr int FileGroupCount = static_cast<int>(TFileGroup::fgMailBodyFile) + 1;
// The texts of the file groups' look-up list, by ordinal.
extern const std::array<QString, FileGroupCount> FileGroupTexts;

class TAttachmentFX : public TBaseAttachmentFX {
public:
    // The look-up column AddFileGroupLookupField adds.
    static const QString FileGroupLookupField;

    explicit TAttachmentFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    // A customer's attachments, selected (not opened).
    TAttachmentFX(TDbState* aDBTrans, TObject* aOwner, int aCustomerNumber);
    // A reservation row's attachments, selected (not opened).
    TAttachmentFX(TDbState* aDBTrans, TObject* aOwner, int aHotelCustomerNumber, int aReferenceNumber, int aGuestNumber);
    ~TAttachmentFX() override;

    // --- selects; the caller opens
    void SelectCustomerAttachments(int aCustomerNumber);
    // The guest row's attachments; every row's of the reservation where the hotel produces
    // its courses itself (hsInternalCourseProduction).
    void SelectReservation(int aHotelCustomerNumber, int aReferenceNumber, int aGuestNumber);
    // As SelectReservation, only names that end with aExtension when one is given.
    void SelectConfirmations(int aHotelCustomerNumber, int aReferenceNumber, int aGuestNumber, const QString& aExtension);
    // The batch entries with their reservation links, of one hotel for AHotelNumber 0 or
    // more, without reservations of the excluded statuses (whole numbers; anything else
    // raises EConvertError).
    void SelectBatched(const QString& AExcludeReservationStatusSet, int AHotelNumber);
    // Adds the look-up column FileGroupLookup: the text of FileGroup.
    void AddFileGroupLookupField();

    // --- files
    // Adds an attachment through the client dataset and returns its number; no content for
    // a batch entry or without a stream. Read-only unless it is a plain file. No link row is
    // written: the caller links the attachment to its owner.
    int AddFileFX(TDateTime aSystemDateTime, const QString& AName, QIODevice* aStream, TFileGroup aFileGroup,
                  TAddressType AAddressType, int ATemplateNumber, bool aBatch);
    // From disk: a link stores the path; the original goes afterwards with DeleteOriginal,
    // never a linked file nor one of a batch entry. Raises EFOpenError when the file cannot be read.
    int AddFileFX(TDateTime aSystemDateTime, const QString& AName, const QString& AFileName, TFileGroup aFileGroup,
                  TAddressType AAddressType, int ATemplateNumber, bool aBatch, bool DeleteOriginal);
    // Replaces the attachment's content by the file; false for a missing or unreadable file
    // or an attachment number below 1.
    bool UpdateFileFX(TDateTime aSystemDateTime, int aAttachmentNumber, const QString& AFileName, bool aReadOnly, TFileGroup aFileGroup);
    // Where the current row's file can be opened: a file of the temporary folder under the
    // last part of the stored name (written for files, faxes, mails, printed output,
    // signatures and mail bodies), or a link's own path. Raises EInOutError for a name
    // without a file part.
    QString ExtractFile(const QString& AFileName);
    // Writes the current row's content, inflated, to AFileName, whole or not at all; false
    // for a row without content.
    bool SaveAttachmentToFile(const QString& AFileName);

private:
    int fReferenceNumber = 0;
    int fGuestNumber = 0;
    int fCustomerNumber = 0;
    // The texts of the file-group look-up, made once.
    std::unique_ptr<TClientDataSet> FFileGroupTexts;
};
