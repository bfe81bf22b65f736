/*
 * Reports a latency of zero samples without asking the engine.
 */
#include "clap/callback.h"
#include "clap/extensions.h"

constinit const clap_plugin_latency_t latencyExtension{
    .get = always<0U>,
};
