#include "Units/automation/FTPPassword.h"

#include "Platform/os/Paths.h"
#include "Platform/rtl/Exception.h"
#include "Units/schema/VelkadoFX.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

const QString ProtectedPasswordPrefix = QStringLiteral("enc1:");
const QString InstallationKeyFileName = QStringLiteral("secret.key");

namespace {

constexpr int KeyLength = 32;
constexpr int NonceLength = 12;
constexpr int TagLength = 16;
// Permission bits of the group and of others: a key file must have none of them.
constexpr mode_t SharedModeBits = S_IRWXG | S_IRWXO;

struct TCipherContextFree {
    void operator()(EVP_CIPHER_CTX* AContext) const { EVP_CIPHER_CTX_free(AContext); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherContextFree>;

// A descriptor closed with its scope.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int AFd) : FFd(AFd) {}
    ~TFileDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return FFd; }
    // Closes now; false when the close reported an error.
    bool Close()
    {
        const int fd = FFd;
        FFd = -1;
        return ::close(fd) == 0;
    }

private:
    int FFd;
};

[[noreturn]] void Fail(const QString& AText)
{
    throw Exception(QStringLiteral("FTP password: ") + AText);
}

QString SystemError(int AErrno)
{
    return QString::fromLocal8Bit(std::strerror(AErrno));
}

QString KeyFilePath()
{
    return QDir(os::ProgramDataFolder()).filePath(InstallationKeyFileName);
}

// The key of an existing file; false when there is none.
bool ReadKey(const QString& APath, QByteArray& AKey)
{
    const QByteArray path = QFile::encodeName(APath);
    TFileDescriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT)
            return false;
        Fail(QStringLiteral("the key file %1 cannot be opened: %2").arg(APath, SystemError(errno)));
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        Fail(QStringLiteral("the key file %1 cannot be read: %2").arg(APath, SystemError(errno)));
    if (!S_ISREG(st.st_mode))
        Fail(QStringLiteral("the key file %1 is not a plain file").arg(APath));
    if ((st.st_mode & SharedModeBits) != 0)
        Fail(QStringLiteral("the key file %1 may be read or changed by other users; it is refused (allow its owner "
                            "alone, mode 0600)")
                 .arg(APath));
    if (st.st_size != KeyLength)
        Fail(QStringLiteral("the key file %1 does not hold a key of %2 bytes").arg(APath).arg(KeyLength));
    AKey.resize(KeyLength);
    qsizetype done = 0;
    while (done < KeyLength) {
        const ssize_t n = ::read(fd.Get(), AKey.data() + done, size_t(KeyLength - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(QStringLiteral("the key file %1 cannot be read: %2").arg(APath, n < 0 ? SystemError(errno) : QStringLiteral("too short")));
        done += n;
    }
    return true;
}

// Writes a new key beside the final name and links it in place, so that a reader never sees
// a part of a key and two programs that start at once end with one key.
void CreateKey(const QString& APath)
{
    const QString folder = QFileInfo(APath).absolutePath();
    if (!QDir().mkpath(folder))
        Fail(QStringLiteral("the data folder %1 cannot be made").arg(folder));
    unsigned char key[KeyLength];
    if (RAND_bytes(key, KeyLength) != 1)
        Fail(QStringLiteral("no random key could be made"));
    QByteArray temp = QFile::encodeName(APath + QStringLiteral(".XXXXXX"));
    TFileDescriptor fd(::mkstemp(temp.data()));   // mode 0600
    if (fd.Get() < 0)
        Fail(QStringLiteral("the key file %1 cannot be made: %2").arg(APath, SystemError(errno)));
    auto removeTemp = [&] { ::unlink(temp.constData()); };
    bool written = ::fchmod(fd.Get(), S_IRUSR | S_IWUSR) == 0;
    for (int done = 0; written && done < KeyLength;) {
        const ssize_t n = ::write(fd.Get(), key + done, size_t(KeyLength - done));
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += written ? int(n) : 0;
    }
    written = written && ::fsync(fd.Get()) == 0;
    const int writeErrno = errno;
    written = fd.Close() && written;
    OPENSSL_cleanse(key, sizeof key);
    if (!written) {
        removeTemp();
        Fail(QStringLiteral("the key file %1 cannot be written: %2").arg(APath, SystemError(writeErrno)));
    }
    const QByteArray path = QFile::encodeName(APath);
    const int linked = ::link(temp.constData(), path.constData());
    const int linkErrno = errno;
    removeTemp();
    if (linked != 0 && linkErrno != EEXIST)
        Fail(QStringLiteral("the key file %1 cannot be made: %2").arg(APath, SystemError(linkErrno)));
}

QByteArray InstallationKey(bool ACreate)
{
    const QString path = KeyFilePath();
    QByteArray key;
    if (ReadKey(path, key))
        return key;
    if (!ACreate)
        Fail(QStringLiteral("the key file %1 is missing, so a protected password cannot be read").arg(path));
    CreateKey(path);
    if (!ReadKey(path, key))
        Fail(QStringLiteral("the key file %1 is missing after it was made").arg(path));
    return key;
}

// Wipes a key held in memory when its scope ends.
class TKeyWipe {
public:
    explicit TKeyWipe(QByteArray& AKey) : FKey(AKey) {}
    ~TKeyWipe() { OPENSSL_cleanse(FKey.data(), size_t(FKey.size())); }

private:
    QByteArray& FKey;
};

const unsigned char* Bytes(const QByteArray& A) { return reinterpret_cast<const unsigned char*>(A.constData()); }
unsigned char* Bytes(QByteArray& A) { return reinterpret_cast<unsigned char*>(A.data()); }

}   // namespace

bool IsProtectedPassword(const QString& AStored)
{
    return AStored.startsWith(ProtectedPasswordPrefix);
}

QString ProtectPassword(const QString& APassword)
{
    if (APassword.isEmpty())
        return {};
    QByteArray key = InstallationKey(true);
    TKeyWipe wipe(key);
    QByteArray plain = APassword.toUtf8();
    TKeyWipe wipePlain(plain);
    QByteArray nonce(NonceLength, '\0');
    if (RAND_bytes(Bytes(nonce), NonceLength) != 1)
        Fail(QStringLiteral("no random nonce could be made"));
    TCipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        Fail(QStringLiteral("the cipher could not be set up"));
    QByteArray cipher(plain.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int length = 0;
    int final = 0;
    QByteArray tag(TagLength, '\0');
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceLength, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), Bytes(cipher), &length, Bytes(plain), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), Bytes(cipher) + length, &final) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagLength, tag.data()) != 1)
        Fail(QStringLiteral("the password could not be encrypted"));
    cipher.resize(length + final);
    const QString result = ProtectedPasswordPrefix + QString::fromLatin1((nonce + cipher + tag).toBase64());
    const TAttribute* column = VelkadoDef->ReportAutomationFTPSetting()->GetItem(VelkadoDef->ReportAutomationFTPSetting()->Password());
    if (column && column->FieldSize > 0 && result.size() > column->FieldSize)
        Fail(QStringLiteral("the password is too long to be stored"));
    return result;
}

QString UnprotectPassword(const QString& AStored)
{
    if (!IsProtectedPassword(AStored))
        return AStored;
    const QByteArray data = QByteArray::fromBase64(AStored.mid(ProtectedPasswordPrefix.size()).toLatin1(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    if (data.size() < NonceLength + TagLength)
        Fail(QStringLiteral("the stored password is damaged"));
    QByteArray key = InstallationKey(false);
    TKeyWipe wipe(key);
    const QByteArray nonce = data.left(NonceLength);
    const QByteArray cipher = data.mid(NonceLength, data.size() - NonceLength - TagLength);
    QByteArray tag = data.right(TagLength);
    TCipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        Fail(QStringLiteral("the cipher could not be set up"));
    QByteArray plain(cipher.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    TKeyWipe wipePlain(plain);
    int length = 0;
    int final = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceLength, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), Bytes(plain), &length, Bytes(cipher), int(cipher.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagLength, tag.data()) != 1)
        Fail(QStringLiteral("the stored password could not be decrypted"));
    if (EVP_DecryptFinal_ex(ctx.get(), Bytes(plain) + length, &final) != 1)
        Fail(QStringLiteral("the stored password does not open with this installation's key, or it was changed"));
    return QString::fromUtf8(plain.constData(), length + final);
}
