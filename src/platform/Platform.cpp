// Anchor of the platform library; each seam lives in a file of its own.
