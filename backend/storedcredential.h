#pragma once

#include <QString>

class CredentialVault;

// The stored forms of the account session's secrets in the settings.
namespace storedcredential {

// The protected form of a value ("lkey1:..."). When protecting fails the result is empty, so
// that nothing readable is ever stored, and a warning is logged.
QString protect(CredentialVault &vault, const QString &value);

// The plain value of a stored text, and whether it was in the current protected form:
//  - "lkey1:": opened with the vault; a value that does not open gives an empty text;
//  - "dpapi:" (Windows data protection of an older build; any case): cannot be opened here and
//    gives an empty text;
//  - "plain:" (any case): the UTF-8 text of the Base64 that follows;
//  - anything else: the text as it is.
QString unprotect(CredentialVault &vault, const QString &stored, bool *wasProtected);

} // namespace storedcredential
