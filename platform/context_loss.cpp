/*
 * Reports no restored context, however often it is asked.
 */
#include "platform/context_loss.h"

bool takeContextRestored() { return false; }
