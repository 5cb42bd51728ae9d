// Placeholder until the terminal backend is written.
