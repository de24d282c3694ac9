#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "LoopbackHttpServer.h"

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;
typedef struct ssl_ctx_st SSL_CTX;

/** A fresh self-signed certificate for 127.0.0.1, with its key, valid for an hour. */
class LoopbackCertificate
{
public:
    LoopbackCertificate();
    ~LoopbackCertificate();

    /** Writes the certificate into a folder of trusted certificates, under the name by which
        a verifier looks it up there; answers whether it was written. */
    bool writeAsTrustedInto (const std::string& folder) const;

    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;

    LoopbackCertificate (const LoopbackCertificate&) = delete;
    LoopbackCertificate& operator= (const LoopbackCertificate&) = delete;
};

/** An HTTPS server on 127.0.0.1 with an ephemeral port, for as long as the object lives. Every
    request gets the same reply, of which the status, the body and the location count. */
class LoopbackTlsServer
{
public:
    LoopbackTlsServer (const LoopbackCertificate& certificate, LoopbackHttpServer::Reply replyToSend);
    ~LoopbackTlsServer();

    /** "https://127.0.0.1:<port>", without a trailing "/". */
    std::string baseAddress() const;

    LoopbackTlsServer (const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator= (const LoopbackTlsServer&) = delete;

private:
    void serve();
    void answer (int connection);

    LoopbackHttpServer::Reply reply;
    SSL_CTX* context = nullptr;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping { false };
    std::thread thread;
};
