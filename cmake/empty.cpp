// A library that has no sources yet.
