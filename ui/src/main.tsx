import './startMark';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { DockApp } from './dock/DockApp';
import { registerWithMaker } from './productRegistration';

registerWithMaker();

const root = document.getElementById('root');
if (!root) throw new Error('Root element #root not found');

createRoot(root).render(
  <StrictMode>
    <DockApp />
  </StrictMode>,
);
