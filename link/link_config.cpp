#include "link_config.h"
