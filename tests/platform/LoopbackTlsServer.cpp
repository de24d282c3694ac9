#include "LoopbackTlsServer.h"

#include <cstdio>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// accept waits at most this long, so the loop sees stopping within about this interval.
constexpr int pollIntervalMs = 20;
constexpr long validSeconds = 3600;

void addExtension (X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb (&context);
    // Issuer and subject are the same certificate, as for a self-signed one.
    X509V3_set_ctx (&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid (nullptr, &context, nid, value);
    X509_add_ext (certificate, extension, -1);
    X509_EXTENSION_free (extension);
}
} // namespace

LoopbackCertificate::LoopbackCertificate()
    : key (EVP_EC_gen ("P-256")),
      certificate (X509_new())
{
    // Zero-based: 2 means an X.509 v3 certificate, which extensions require.
    X509_set_version (certificate, 2);
    ASN1_INTEGER_set (X509_get_serialNumber (certificate), 1);
    // Starts a minute in the past, so the certificate is valid from the moment it is made.
    X509_gmtime_adj (X509_getm_notBefore (certificate), -60);
    X509_gmtime_adj (X509_getm_notAfter (certificate), validSeconds);
    X509_set_pubkey (certificate, key);

    X509_NAME* name = X509_get_subject_name (certificate);
    X509_NAME_add_entry_by_txt (name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*> ("127.0.0.1"), -1, -1,
                                0);
    X509_set_issuer_name (certificate, name);
    addExtension (certificate, NID_basic_constraints, "critical,CA:TRUE");
    // Verifiers match an IP address in the URL against this entry rather than the common name.
    addExtension (certificate, NID_subject_alt_name, "IP:127.0.0.1");
    X509_sign (certificate, key, EVP_sha256());
}

LoopbackCertificate::~LoopbackCertificate()
{
    X509_free (certificate);
    EVP_PKEY_free (key);
}

bool LoopbackCertificate::writeAsTrustedInto (const std::string& folder) const
{
    char name[16];
    // The subject-name hash plus ".0" is the file name under which OpenSSL's hashed-folder lookup
    // finds a certificate.
    std::snprintf (name, sizeof (name), "%08lx.0", X509_subject_name_hash (certificate));

    FILE* file = std::fopen ((folder + "/" + name).c_str(), "w");
    const bool written = file != nullptr && PEM_write_X509 (file, certificate) == 1;
    // The file is closed whenever it was opened; the answer is true only if both the write and the
    // close succeeded.
    return file != nullptr && std::fclose (file) == 0 && written;
}

LoopbackTlsServer::LoopbackTlsServer (const LoopbackCertificate& certificate, LoopbackHttpServer::Reply replyToSend)
    : reply (std::move (replyToSend)),
      context (SSL_CTX_new (TLS_server_method()))
{
    SSL_CTX_use_certificate (context, certificate.certificate);
    SSL_CTX_use_PrivateKey (context, certificate.key);

    listener = bindLoopbackSocket (port);
    ::listen (listener, 8);

    thread = std::thread ([this] { serve(); });
}

LoopbackTlsServer::~LoopbackTlsServer()
{
    stopping = true;
    // Joined before the listener is closed, because the thread accepts on it.
    thread.join();
    ::close (listener);
    SSL_CTX_free (context);
}

std::string LoopbackTlsServer::baseAddress() const { return "https://127.0.0.1:" + std::to_string (port); }

void LoopbackTlsServer::serve()
{
    while (!stopping)
    {
        const int connection = acceptWithin (listener, pollIntervalMs);
        if (connection < 0)
            continue;

        answer (connection);
        ::close (connection);
    }
}

// Blocking reads are enough here: the tests run it in a child process with a time limit.
void LoopbackTlsServer::answer (int connection)
{
    SSL* tls = SSL_new (context);
    SSL_set_fd (tls, connection);

    std::string request;
    char buffer[1024];
    int n = 0;
    // Reads until the blank line that ends the headers, or until the peer closes or the read
    // fails.
    if (SSL_accept (tls) == 1)
        while (request.find ("\r\n\r\n") == std::string::npos && (n = SSL_read (tls, buffer, sizeof (buffer))) > 0)
            request.append (buffer, static_cast<std::size_t> (n));

    // An incomplete or failed request gets no reply.
    if (request.find ("\r\n\r\n") != std::string::npos)
    {
        const std::string response = replyHead (reply, reply.body.size()) + reply.body;
        SSL_write (tls, response.data(), static_cast<int> (response.size()));
        SSL_shutdown (tls);
    }

    SSL_free (tls);
}
