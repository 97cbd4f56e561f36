// The plugin's one class; moc writes its metadata from the header.
#include "unusualplatform.h"
